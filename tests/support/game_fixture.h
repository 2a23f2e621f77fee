#pragma once

// The real start scene, headless, over recording doubles: a test launches it,
// steps frames at 60 per second, moves the wall clock and reads the saved
// state back through the protected store. Tapping objects by name and
// rendering to PNG live in tests/support/player.h, built over this fixture's
// scene, resources and screen.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "core/game_services.h"
#include "core/game_settings.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "persistence/security_player_prefs.h"
#include "platform/desktop_resources.h"
#include "platform/memory_store.h"
#include "tests/support/call_log.h"
#include "tests/support/frames.h"
#include "tests/support/recording_audio.h"
#include "tests/support/service_doubles.h"
#include "tests/support/temp_directory.h"

namespace briskal {
class Game;
}

namespace briskal::testing {

// 2024-03-10 12:34:56.250 UTC: a quarter second past, so a test sees the
// fraction dropped from saved date-times.
[[nodiscard]] UtcTime DefaultFixtureStart();

// Key material of the tests alone, so no test depends on the build's settings.
[[nodiscard]] const PrefsKeyMaterial& FixtureKeyMaterial();

struct FixtureOptions {
  int screenWidth = 1080;
  int screenHeight = 1920;
  float dpi = 420;
  UtcTime start = DefaultFixtureStart();
  std::uint64_t seed = 1;
  RuntimePlatform platform = RuntimePlatform::kLinuxPlayer;
  // Where the game saves and the fixture reads back: a real store on a
  // folder, say. The fixture's own memory store when null; it must outlive
  // the fixture. (Use<KeyValueStore> puts another in front of it for the game.)
  KeyValueStore* store = nullptr;
  // As --reduced-motion asks: still highlights for flashes, pulses and pops.
  bool reducedMotion = false;
};

// The cross-promotion server of the fixture's settings, answered by its
// scripted HTTP client unless a test hands it a real one.
inline constexpr std::string_view kFixtureCrossUrl = "https://promo.test/cross/?title=briskal";

// The screen the layout was drawn for: the canvas is exactly 640 x 1136, so
// every place on it is the layout's own.
[[nodiscard]] inline FixtureOptions DesignScreen() {
  return {.screenWidth = 640, .screenHeight = 1136};
}

class GameFixture {
 public:
  static constexpr float kFrame = testing::kFrame;

  explicit GameFixture(FixtureOptions options = {});
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;
  ~GameFixture();

  // Builds the start scene: the creation hooks have run, the start hooks not.
  // A run already going ends first, so building again is the next launch on
  // the same saved state, clock and doubles.
  Game& Build();
  // Builds and runs the first frame, so the start hooks have run.
  Game& Launch();
  // Ends the run: the scene and everything in it is destroyed.
  void Quit();

  // Polls the HTTP client before each frame, as the frame loop does.
  void Step(int frames = 1);
  // Whole frames of kFrame, rounded to the nearest.
  void Run(double seconds);
  void AdvanceClock(UtcTime::duration by) { clock_.Advance(by); }

  // The verified text saved under the key; nullopt when absent or unreadable.
  [[nodiscard]] std::optional<std::string> Saved(std::string_view key) const;
  [[nodiscard]] std::optional<std::int64_t> SavedLong(std::string_view key) const;
  // Writes saved state as the game would, for instance before a launch.
  [[nodiscard]] SecurityPlayerPrefs& prefs() noexcept { return prefs_; }

  // An active object by name, depth-first in drawing order; null when none.
  [[nodiscard]] GameObject* Find(std::string_view name) const;
  // Any object by name, hidden ones included.
  [[nodiscard]] GameObject* FindAny(std::string_view name) const;

  [[nodiscard]] Game& game() const;
  [[nodiscard]] bool launched() const noexcept { return game_ != nullptr; }
  [[nodiscard]] Scene& scene() const { return *scene_; }
  [[nodiscard]] GameSettings& settings() noexcept { return settings_; }
  [[nodiscard]] KeyValueStore& store() noexcept { return *store_; }
  [[nodiscard]] ManualClock& clock() noexcept { return clock_; }
  [[nodiscard]] Random& random() noexcept { return random_; }
  [[nodiscard]] FixedScreen& screen() noexcept { return screen_; }
  // The game's real pictures and the build's fonts.
  [[nodiscard]] DesktopResources& resources() noexcept { return resources_; }
  [[nodiscard]] RecordingAudioOutput& audio() noexcept { return audio_; }
  [[nodiscard]] RecordingBannerAdNetwork& bannerAds() noexcept { return bannerAds_; }
  [[nodiscard]] RecordingVideoAdNetwork& videoAds() noexcept { return videoAds_; }
  [[nodiscard]] RecordingGameService& gameService() noexcept { return gameService_; }
  [[nodiscard]] RecordingNotifications& notifications() noexcept { return notifications_; }
  [[nodiscard]] RecordingLinkOpener& links() noexcept { return links_; }
  [[nodiscard]] ScriptedHttpClient& http() noexcept { return http_; }
  // For the next launch: the game is handed `service` in place of the
  // fixture's own for that interface, as in `Use<HttpClient>(curl)` or
  // `Use<BannerAdNetwork>(houseAds)`; the fixture's doubles stay as they are.
  // It must outlive the run.
  template <class Interface>
  void Use(std::type_identity_t<Interface>& service) noexcept {
    std::get<Interface*>(inUse_) = &service;
  }
  // English, and a cache folder of its own that does not exist yet.
  [[nodiscard]] FixedSystem& system() noexcept { return system_; }
  // Every call to the doubles, and every debug log line as "log: <line>".
  [[nodiscard]] CallLog& calls() noexcept { return calls_; }
  // What the next launch is handed: the fixture's own, or what Use put in their place.
  [[nodiscard]] GameServices services() const noexcept;
  [[nodiscard]] const FixtureOptions& options() const noexcept { return options_; }

 private:
  template <class Interface>
  [[nodiscard]] Interface& InUse() const noexcept {
    return *std::get<Interface*>(inUse_);
  }

  FixtureOptions options_;
  CallLog calls_;
  MemoryStore memoryStore_;
  KeyValueStore* store_;
  ManualClock clock_;
  Random random_;
  FixedScreen screen_;
  DesktopResources resources_{DesktopResources::DefaultAssetsDir()};
  RecordingAudioOutput audio_;
  RecordingBannerAdNetwork bannerAds_;
  RecordingVideoAdNetwork videoAds_;
  RecordingGameService gameService_;
  RecordingNotifications notifications_;
  RecordingLinkOpener links_;
  ScriptedHttpClient http_;
  TempDirectory cacheParent_;
  FixedSystem system_;
  std::tuple<KeyValueStore*, Clock*, Random*, Resources*, AudioOutput*, Screen*, BannerAdNetwork*,
             VideoAdNetwork*, GameServiceClient*, NotificationService*, LinkOpener*, HttpClient*,
             System*>
      inUse_;
  GameSettings settings_;
  SecurityPlayerPrefs prefs_;
  std::unique_ptr<Scene> scene_;
  Game* game_ = nullptr;
};

}  // namespace briskal::testing
