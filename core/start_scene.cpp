#include "core/start_scene.h"

#include <cstdint>
#include <string>
#include <utility>

#include "core/game.h"
#include "core/reel_timing.h"
#include "engine/scene.h"
#include "services/google_mobile_ads_script.h"
#include "services/video_ads_script.h"

namespace briskal {
namespace {

SoundClips LoadSoundClips(AudioOutput& audio) {
  SoundClips clips{audio.LoadClip("button"), audio.LoadClip("stop"),   audio.LoadClip("win"),
                   audio.LoadClip("adjust"), audio.LoadClip("credit"), {}};
  // A missing loop is left out, so a pick among the loops never lands on silence.
  for (std::int32_t i = 0; i < REEL_LOOP_COUNT; ++i)
    if (AudioClipPtr loop = audio.LoadClip("reel_" + std::to_string(i)))
      clips.reelSound.push_back(std::move(loop));
  return clips;
}

}  // namespace

Game& BuildStartScene(Scene& scene, GameServices services, GameSettings settings) {
  GameObject& object = scene.CreateObject("Game");
  // The providers exist before the controller, whose creation hook starts the banner.
  auto& adMob = object.AddComponent<GoogleMobileAdsScript>(
      services.bannerAds, settings.bannerAdUnitId, settings.interstitialAdUnitId);
  auto& videoAds = object.AddComponent<VideoAdsScript>(services.videoAds, services.platform,
                                                       settings.androidGameId, settings.iOSGameId,
                                                       settings.videoTestMode);
  SceneReferences references{adMob, videoAds, LoadSoundClips(services.audio)};
  Game& game = object.AddComponent<Game>(services, std::move(settings), std::move(references));

  // Drawn in this order, each over the previous one.
  for (const char* name : {"GameView", "FreeView", "BannerView"})
    scene.CreateObject(name).size = {game.W_WIDTH, game.W_HEIGHT};
  return game;
}

}  // namespace briskal
