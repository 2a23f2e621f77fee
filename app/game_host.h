#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/sdl_input.h"
#include "core/game_services.h"
#include "core/game_settings.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/ui/key_input.h"
#include "engine/ui/pointer_input.h"
#include "platform/desktop_resources.h"
#include "platform/sdl_audio.h"

namespace briskal {

class HouseAds;
class LocalGameService;

// Seconds on a steady clock, for the frames' pacing.
[[nodiscard]] double Seconds();

// What the desktop and the browser make alike: the clock, the dice, the
// game's files and its sound. Made before the platform's own services, whose
// game service and reminders read its clock.
struct HostServices {
  // Without a sound folder the run is silent and opens no sound device.
  HostServices(std::uint64_t seed, std::filesystem::path assetsDir, DesktopFonts fonts,
               const std::optional<std::filesystem::path>& soundsDir);

  [[nodiscard]] AudioOutput& audio() {
    return sdlAudio ? *sdlAudio : static_cast<AudioOutput&>(silence);
  }

  SystemClock clock;
  Random random;
  DesktopResources resources;
  // Null where no sound device opened.
  std::unique_ptr<SdlAudio> sdlAudio;
  NullAudio silence;
};

// The services that differ between the desktop and the browser; the entry
// point owns them, and they outlive the game.
struct PlatformServices {
  KeyValueStore& store;
  BannerAdNetwork& bannerAds;
  VideoAdNetwork& videoAds;
  LocalGameService& gameService;
  NotificationService& notifications;
  LinkOpener& links;
  HttpClient& http;
  System& system;
  // The house ads drawn over every screen; null where the run shows none.
  HouseAds* houseAds;
};

// The start scene with its settings.
struct StartChoices {
  GameSettings settings;
  bool reducedMotion = false;
};

// The running game, as both entry points run it: the start scene on the
// services, the stand-ins over it, the input that drives it, its pause and
// its frames. The window, the storage and the loop stay the entry point's.
class GameHost {
 public:
  // No window, no input: a headless run takes none.
  GameHost(HostServices& host, const PlatformServices& platform, Screen& screen,
           SDL_Window* window, StartChoices start);
  GameHost(const GameHost&) = delete;
  GameHost& operator=(const GameHost&) = delete;

  [[nodiscard]] Scene& scene() noexcept { return scene_; }
  [[nodiscard]] bool paused() const noexcept { return paused_; }
  // When the scene last stepped, or when it was built.
  [[nodiscard]] double lastStep() const noexcept { return last_; }

  // A key or a pointer event for the game; a key held down presses once.
  void Handle(const SDL_Event& event);

  // Into the background or back. The scene's pause hooks run inside
  // `write(pauseScene)`, which commits what they save as the platform does.
  template <typename Write>
  void Pause(bool now, Write&& write) {
    if (paused_ == now) return;
    paused_ = now;
    write([this, now] { scene_.SetPaused(now); });
    if (host_.sdlAudio) host_.sdlAudio->SetPaused(now);
  }

  // Web requests go on in the background too; their routines resume in a frame.
  void Poll() { http_.Poll(); }
  // One frame of the time since the last step, with the view measured each
  // frame: a background that fills the view follows a resize.
  void Step(double now);
  // A frame the scene sits out: the time passes it by.
  void Hold(double now) noexcept { last_ = now; }

 private:
  HostServices& host_;
  HttpClient& http_;
  Screen& screen_;
  Scene scene_;
  PointerInput pointers_;
  KeyInput keys_;
  SdlInput input_;
  double last_ = 0;
  bool paused_ = false;
};

}  // namespace briskal
