#include "app/game_host.h"

#include <utility>

#include "app/key_bindings.h"
#include "core/game.h"
#include "core/start_scene.h"
#include "services/desktop_content.h"
#include "ui/keyboard.h"

namespace briskal {

double Seconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

HostServices::HostServices(std::uint64_t seed, std::filesystem::path assetsDir, DesktopFonts fonts,
                           const std::optional<std::filesystem::path>& soundsDir)
    : random(seed),
      resources(std::move(assetsDir), std::move(fonts)),
      sdlAudio(soundsDir ? SdlAudio::Open(*soundsDir) : nullptr) {}

namespace {

GameServices ServicesFor(HostServices& host, const PlatformServices& platform, Screen& screen) {
  return {.store = platform.store,
          .clock = host.clock,
          .random = host.random,
          .resources = host.resources,
          .audio = host.audio(),
          .screen = screen,
          .bannerAds = platform.bannerAds,
          .videoAds = platform.videoAds,
          .gameService = platform.gameService,
          .notifications = platform.notifications,
          .links = platform.links,
          .http = platform.http,
          .system = platform.system};
}

}  // namespace

GameHost::GameHost(HostServices& host, const PlatformServices& platform, Screen& screen,
                   SDL_Window* window, StartChoices start)
    : host_(host),
      http_(platform.http),
      screen_(screen),
      pointers_(scene_),
      keys_(pointers_),
      input_(pointers_, window) {
  scene_.SetReducedMotion(start.reducedMotion);
  const Game& game =
      BuildStartScene(scene_, ServicesFor(host, platform, screen), std::move(start.settings));
  AttachStandIns(scene_, host.resources, game, platform.houseAds, platform.gameService);
  // The first step counts from here, not from before the scene was built.
  last_ = Seconds();
}

void GameHost::Handle(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) {
    input_.Handle(event, scene_.camera());
    return;
  }
  if (event.key.repeat) return;
  if (const auto key = GameKeyFor(event.key.keysym.sym, event.key.keysym.mod))
    PressGameKey(keys_, *key);
}

void GameHost::Step(double now) {
  scene_.camera().FitOutput(screen_.Width(), screen_.Height());
  scene_.Step(static_cast<float>(now - last_));
  last_ = now;
}

}  // namespace briskal
