/*
 * Runs the game's start scene headless over doubles that share one call log. Build makes a scene
 * from the services in use, Launch also steps the first frame, and Step polls the HTTP client and
 * then advances the scene. Step and Run need a scene, so Build or Launch comes first. Quit
 * destroys the scene, while the doubles, clock and store live on for the next launch.
 */
#include "tests/support/game_fixture.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include "core/game.h"
#include "core/start_scene.h"
#include "engine/debug_log.h"
#include "engine/game_object.h"

namespace briskal::testing {

UtcTime DefaultFixtureStart() {
  using namespace std::chrono;
  return sys_days{year{2024} / March / 10} + hours{12} + minutes{34} + seconds{56} +
         milliseconds{250};
}

const PrefsKeyMaterial& FixtureKeyMaterial() {
  static const PrefsKeyMaterial material{
      "t3stfixtur3k3ym4t3ri4l0000000000a",
      "t3stfixtur3ciph3rm4t3ri4l00000000",
      {0x5e, 0xed, 0x0f, 0x1c, 0x7a, 0x2b, 0x90, 0x43},
  };
  return material;
}

namespace {

GameSettings FixtureSettings() {
  GameSettings settings = DefaultGameSettings();
  settings.prefsKeys = FixtureKeyMaterial();
  settings.crossUrl = kFixtureCrossUrl;
  return settings;
}

}  // namespace

// prefs_ works on store_ itself, with the same keys that settings_ hands to the game, so it can
// read what the game saves there. A store put in front by Use changes what the game is handed, not
// what prefs_ reads.
GameFixture::GameFixture(FixtureOptions options)
    : options_(options),
      store_(options.store ? options.store : &memoryStore_),
      clock_(options.start),
      random_(options.seed),
      screen_(options.screenWidth, options.screenHeight, options.dpi),
      bannerAds_(calls_),
      videoAds_(calls_),
      gameService_(calls_),
      notifications_(calls_),
      links_(calls_),
      http_(calls_),
      inUse_(store_, &clock_, &random_, &resources_, &audio_, &screen_, &bannerAds_, &videoAds_,
             &gameService_, &notifications_, &links_, &http_, &system_),
      settings_(FixtureSettings()),
      prefs_(*store_, settings_.prefsKeys) {
  system_.cacheDir = cacheParent_.path() / "briskal-slots";
  // Looks scene_ up at each call, so the audio follows whichever scene is current and reads 0
  // between runs.
  audio_.SetTimeSource([this] { return scene_ ? scene_->time().time : 0.0; });
  DebugLog::SetSink([this](DebugLog::Level level, std::string_view line) {
    calls_.Add((level == DebugLog::Level::kError ? "error: " : "log: ") + std::string(line));
  });
}

GameFixture::~GameFixture() {
  // Quit comes before the sink is cleared, so lines logged while the scene is destroyed still
  // reach calls_. The sink holds this and must not outlive the fixture.
  Quit();
  DebugLog::SetSink({});
}

GameServices GameFixture::services() const noexcept {
  return {.store = InUse<KeyValueStore>(),
          .clock = InUse<Clock>(),
          .random = InUse<Random>(),
          .resources = InUse<Resources>(),
          .audio = InUse<AudioOutput>(),
          .screen = InUse<Screen>(),
          .bannerAds = InUse<BannerAdNetwork>(),
          .videoAds = InUse<VideoAdNetwork>(),
          .gameService = InUse<GameServiceClient>(),
          .notifications = InUse<NotificationService>(),
          .links = InUse<LinkOpener>(),
          .http = InUse<HttpClient>(),
          .system = InUse<System>(),
          .platform = options_.platform};
}

Game& GameFixture::Build() {
  Quit();
  scene_ = std::make_unique<Scene>();
  scene_->SetReducedMotion(options_.reducedMotion);
  game_ = &BuildStartScene(*scene_, services(), settings_);
  return *game_;
}

Game& GameFixture::Launch() {
  Build();
  Step();
  return *game_;
}

void GameFixture::Quit() {
  game_ = nullptr;
  scene_.reset();
}

void GameFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) {
    InUse<HttpClient>().Poll();
    scene_->Step(kFrame);
  }
}

void GameFixture::Run(double seconds) {
  // kFrame as a float is slightly more than 1/60, so 0.5 seconds divides to just under 30;
  // rounding gives 30 frames where truncation would give 29.
  Step(static_cast<int>(std::lround(seconds / static_cast<double>(kFrame))));
}

std::optional<std::string> GameFixture::Saved(std::string_view key) const {
  return prefs_.ReadVerified(key);
}

std::optional<std::int64_t> GameFixture::SavedLong(std::string_view key) const {
  const auto text = Saved(key);
  if (!text) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The number must fill the whole text: "12x" stops at the x and gives nullopt, as do empty text
  // and a value beyond 64 bits.
  if (error != std::errc{} || end != text->data() + text->size()) return std::nullopt;
  return value;
}

GameObject* GameFixture::Find(std::string_view name) const {
  return scene_ ? scene_->Find(name) : nullptr;
}

GameObject* GameFixture::FindAny(std::string_view name) const {
  return scene_ ? scene_->root().FindChild(name) : nullptr;
}

Game& GameFixture::game() const {
  if (!game_) throw std::logic_error("the fixture has not launched the game");
  return *game_;
}

}  // namespace briskal::testing
