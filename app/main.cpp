// briskal-slots: the game in a window (or headless), on the desktop's services.
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/frame_pacer.h"
#include "app/game_host.h"
#include "app/kept_window.h"
#include "app/key_bindings.h"
#include "app/lost_window.h"
#include "app/options.h"
#include "app/window_canvas.h"
#include "core/game_settings.h"
#include "engine/debug_log.h"
#include "persistence/date_time_text.h"
#include "platform/absent_ad_networks.h"
#include "platform/cache_directory.h"
#include "platform/curl_http_client.h"
#include "platform/data_directory.h"
#include "platform/data_folder_lock.h"
#include "platform/desktop_link_opener.h"
#include "platform/desktop_resources.h"
#include "platform/desktop_system.h"
#include "platform/freedesktop_notifications.h"
#include "platform/house_ads/house_ads.h"
#include "platform/local_game_service.h"
#include "platform/local_notifications.h"
#include "platform/memory_store.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/raster_cache.h"
#include "platform/render/sdl_handles.h"
#include "platform/sdl_screen.h"
#include "platform/services_database.h"
#include "platform/sqlite_store.h"

namespace briskal {
namespace {

constexpr float kFixedFrame = 1.0f / 60;
// How often the notification schedule is looked at while the game runs.
constexpr double kReminderCheckSeconds = 1;

// SDL is quit last, after everything made with it.
struct SdlSession {
  bool ok;
  explicit SdlSession(Uint32 flags) : ok(SDL_Init(flags) == 0) {}
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
  ~SdlSession() { SDL_Quit(); }
};

// Sleeps until an event comes, or for the time given at most.
void WaitForEvents(double seconds) {
  if (seconds > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(seconds * 1000));
}

// What the player must know, written whether or not the debug log is shown.
void Tell(const std::string& line) {
  std::fprintf(stderr, "briskal-slots: %s\n", line.c_str());
}

// The promotion server names the files of the banner cache: a saved game
// kept in the cache folder, or inside it, would sit among them.
bool DataApartFromCache(const std::optional<std::filesystem::path>& data,
                        const AppOptions& options) {
  const auto cache = DesktopSystem(options.cacheDir).TemporaryCachePath();
  if (!data || !cache || !LiesWithin(*data, *cache)) return true;
  Tell("the data folder " + data->string() + " lies within the cache folder " + cache->string() +
       "; keep the saved game in a folder of its own");
  return false;
}

// A later start on a folder another game holds: that game's window comes
// to the front, or the player hears why no window opened.
int LeaveToTheRunningGame(const std::filesystem::path& folder) {
  if (CallToFront(folder)) return 0;
  Tell("the game is already running on " + folder.string());
  return 1;
}

// Every platform service the game receives, for one run. A headless run
// takes no input and has nobody to listen: it is silent, and spares the
// start (and the end) the opening and closing of a sound device.
struct DesktopServices {
  std::optional<std::filesystem::path> dataDirectory;
  std::unique_ptr<KeyValueStore> store;
  // One connection for every service that keeps its state in services.sqlite3.
  ServicesDatabase servicesDatabase;
  HostServices host;
  std::unique_ptr<HouseAds> houseAds;
  AbsentBannerAdNetwork noBannerAds;
  AbsentVideoAdNetwork noVideoAds;
  LocalGameService gameService{servicesDatabase, host.clock, FormatDateTime};
  FreedesktopNotifications desktopNotifications;
  LocalNotifications notifications{servicesDatabase, host.clock, desktopNotifications};
  DesktopLinkOpener links;
  CurlHttpClient http;
  DesktopSystem system;
  RasterCache rasters;

  DesktopServices(const AppOptions& options, const Screen& screen,
                  std::optional<std::filesystem::path> dataFolder)
      : dataDirectory(std::move(dataFolder)),
        store(OpenStore(dataDirectory)),
        servicesDatabase(dataDirectory ? ServicesDatabase::Open(*dataDirectory)
                                       : ServicesDatabase::InMemory()),
        host(options.seed.value_or(std::random_device{}()), options.assetsDir,
             DesktopFonts::BuiltIn(),
             options.headless ? std::nullopt : std::optional(options.soundsDir)),
        houseAds(MakeHouseAds(options.ads, screen)),
        desktopNotifications("Briskal Slots", NotificationIcon(options.assetsDir)),
        system(options.cacheDir),
        rasters(RastersIn(system)) {
    if (!options.headless && !host.sdlAudio) Tell("no sound device; the game plays silently");
  }

  [[nodiscard]] PlatformServices Platform() {
    return {.store = *store,
            .bannerAds = houseAds ? *houseAds : static_cast<BannerAdNetwork&>(noBannerAds),
            .videoAds = houseAds ? *houseAds : static_cast<VideoAdNetwork&>(noVideoAds),
            .gameService = gameService,
            .notifications = notifications,
            .links = links,
            .http = http,
            .system = system,
            .houseAds = houseAds.get()};
  }

  static RasterCache RastersIn(const System& system) {
    const auto cache = system.TemporaryCachePath();
    return cache ? RasterCache(*cache / "rasters") : RasterCache();
  }

  static std::unique_ptr<KeyValueStore> OpenStore(
      const std::optional<std::filesystem::path>& dataDirectory) {
    if (dataDirectory) return std::make_unique<SqliteStore>(SqliteStore::Open(*dataDirectory));
    DebugLog::Error("no data directory; this run's progress will not be kept");
    return std::make_unique<MemoryStore>("there is no folder to save it in");
  }

  static std::filesystem::path NotificationIcon(const std::filesystem::path& assets) {
    std::error_code missing;
    const auto icon = assets / "images" / "icon_cherry.svg";
    return std::filesystem::is_regular_file(icon, missing)
               ? std::filesystem::absolute(icon, missing)
               : std::filesystem::path{};
  }

  static std::unique_ptr<HouseAds> MakeHouseAds(AdsChoice choice, const Screen& screen) {
    switch (choice) {
      case AdsChoice::kHouse:
        return std::make_unique<HouseAds>(screen, HouseAds::Outcome::kServe);
      case AdsChoice::kFailing:
        return std::make_unique<HouseAds>(screen, HouseAds::Outcome::kFail);
      case AdsChoice::kNone:
        break;
    }
    return nullptr;
  }
};

StartChoices StartFor(const AppOptions& options) {
  GameSettings settings = DefaultGameSettings();
  if (options.crossUrl) settings.crossUrl = *options.crossUrl;
  return {.settings = std::move(settings), .reducedMotion = options.reducedMotion};
}

// The folder of this program's file, or the working folder when SDL cannot tell.
std::filesystem::path ExecutableFolder() {
  const std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), SDL_free);
  return base ? std::filesystem::path(base.get()) : std::filesystem::current_path();
}

int RunHeadless(const AppOptions& options) {
  const auto dataDirectory = ResolveDataDirectory(options.dataDir);
  if (!DataApartFromCache(dataDirectory, options)) return 2;
  const DataFolderLock lock(dataDirectory);
  if (lock.state() == DataFolderLock::State::kBusy) return LeaveToTheRunningGame(*dataDirectory);
  const SdlSession sdl(SDL_INIT_EVENTS);
  if (!sdl.ok) {
    Tell(std::string("SDL: ") + SDL_GetError());
    return 1;
  }
  FixedScreen screen;
  DesktopServices services(options, screen, dataDirectory);
  HeadlessRenderer renderer(services.host.resources, screen.Width(), screen.Height(),
                            services.rasters);
  GameHost game(services.host, services.Platform(), screen, nullptr, StartFor(options));
  for (int frame = 0; frame < *options.frames; ++frame) {
    game.Poll();
    game.scene().Step(kFixedFrame);
    renderer.Render(game.scene());
  }
  if (options.screenshot && !renderer.SavePng(*options.screenshot)) {
    Tell("cannot save " + options.screenshot->string());
    return 1;
  }
  return 0;
}

// SDL's events, to the game and to its window; and the calls from outside:
// the window destroyed, a later start asking for this game.
class WindowEvents {
 public:
  WindowEvents(GameHost& game, LocalNotifications& notifications, KeptWindow& window,
               WindowCanvas& canvas, LostWindowWatch& lostWindow, DataFolderLock& lock) noexcept
      : game_(game),
        notifications_(notifications),
        window_(window),
        canvas_(canvas),
        lostWindow_(lostWindow),
        lock_(lock) {}

  [[nodiscard]] bool running() const noexcept { return running_; }

  // Every event waiting. Minimised, it sleeps on the event queue first:
  // nothing moves, nothing is drawn.
  void HandleWaiting() {
    SDL_Event event;
    if (game_.paused() && SDL_WaitEventTimeout(&event, 500)) Handle(event);
    while (SDL_PollEvent(&event)) Handle(event);
    // A window destroyed from outside is closed: the game quits as from its close button.
    if (lostWindow_.lost() && running_) {
      lostWindow_.Unmapped(window_.get());
      running_ = false;
    }
    // A later start on the folder asked for this game.
    if (lock_.TakeFrontCalls()) window_.ToFront();
  }

  void Pause(bool now) {
    game_.Pause(now, [this](const auto& pauseScene) {
      // What the pause hook schedules is written in one commit.
      const auto batch = notifications_.BeginBatch();
      pauseScene();
    });
  }

 private:
  void Handle(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        running_ = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Pause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Pause(false);
        break;
      case SDL_WINDOWEVENT:
        HandleWindow(event.window);
        break;
      case SDL_KEYDOWN:
        if (!event.key.repeat && IsFullScreenKey(event.key.keysym.sym)) {
          window_.ToggleFullScreen();
          break;
        }
        [[fallthrough]];
      default:
        game_.Handle(event);
    }
  }

  void HandleWindow(const SDL_WindowEvent& event) {
    switch (event.event) {
      // Minimised or unmapped, the game is in the background, as on a phone.
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        Pause(true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN:
        Pause(false);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        window_.Follow(event);
        canvas_.Reopen();
        break;
      case SDL_WINDOWEVENT_MOVED:
        window_.Follow(event);
        break;
      case SDL_WINDOWEVENT_EXPOSED:
        SDL_UpdateWindowSurface(window_.get());
        break;
      default:
        break;
    }
  }

  GameHost& game_;
  LocalNotifications& notifications_;
  KeptWindow& window_;
  WindowCanvas& canvas_;
  LostWindowWatch& lostWindow_;
  DataFolderLock& lock_;
  bool running_ = true;
};

// The frames until the player quits: the events, the reminders once a
// second, the scene's step and its drawing, paced. False when a frame
// cannot be drawn.
bool RunFrames(const AppOptions& options, WindowEvents& events, GameHost& game,
               DesktopServices& services, WindowCanvas& canvas) {
  FramePacer pacer;
  double lastReminderCheck = game.lastStep();
  // 64 bits: a game left open at 60 frames a second passes 2^31 frames in 414 days.
  for (std::int64_t frame = 1; events.running(); ++frame) {
    events.HandleWaiting();
    game.Poll();
    const double now = Seconds();
    // Reminders come due while the game runs, minimised or not.
    if (now - lastReminderCheck >= kReminderCheckSeconds) {
      services.notifications.DeliverDue();
      // The same moment saves what a lock on the file held back.
      static_cast<void>(services.gameService.SavePending());
      lastReminderCheck = now;
    }
    if (game.paused() || !events.running()) {
      game.Hold(now);
      continue;
    }
    game.Step(now);
    const bool final = options.frames && frame >= *options.frames;
    if (!canvas.Draw(game.scene(), final ? options.screenshot : std::nullopt)) {
      Tell(std::string("cannot draw the frame: ") + SDL_GetError());
      return false;
    }
    if (final) break;
    const int rate =
        FramePacer::RateAfter(canvas.lastChange(), game.scene().time().targetFrameRate);
    WaitForEvents(pacer.WaitAfterFrame(Seconds(), rate));
  }
  return true;
}

int RunWindow(const AppOptions& options) {
  // The window's pixels live in shared memory sent straight to the display;
  // SDL would otherwise route them through an OpenGL texture, a costly detour
  // where OpenGL is itself drawn by the processor.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Before any window opens: a later start on the folder opens none.
  const auto dataDirectory = ResolveDataDirectory(options.dataDir);
  if (!DataApartFromCache(dataDirectory, options)) return 2;
  DataFolderLock lock(dataDirectory);
  if (lock.state() == DataFolderLock::State::kBusy) return LeaveToTheRunningGame(*dataDirectory);
  LostWindowWatch lostWindow;
  const SdlSession sdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  if (!sdl.ok) {
    Tell(std::string("SDL: ") + SDL_GetError());
    return 1;
  }
  KeptWindow window(dataDirectory);
  if (!window.get()) {
    Tell(std::string("cannot open a window: ") + SDL_GetError());
    return 1;
  }
  lostWindow.Watch(window.get());
  WindowScreen screen(window.get());
  DesktopServices services(options, screen, dataDirectory);
  WindowCanvas canvas(window.get(), services.host.resources, services.rasters);
  GameHost game(services.host, services.Platform(), screen, window.get(), StartFor(options));
  WindowEvents events(game, services.notifications, window, canvas, lostWindow, lock);
  if (!RunFrames(options, events, game, services, canvas)) return 1;
  {
    // Leaving is going to the background for good: the reminders are
    // scheduled, unless a minimise already did it. What the file still
    // refuses after a moment is left: the next run's first pause schedules
    // every reminder again.
    const sqlite::Patience patience(services.servicesDatabase.handle(),
                                    ServicesDatabase::kPatienceAtQuit);
    events.Pause(true);
    const bool reminders = services.notifications.SavePending();
    if (!services.gameService.SavePending() || !reminders)
      DebugLog::Error("services.sqlite3 refused the last save; quitting without it");
  }
  if (dataDirectory && !window.Save()) DebugLog::Error("cannot keep the window's size and place");
  return 0;
}

}  // namespace
}  // namespace briskal

int main(int argc, char** argv) {
  using namespace briskal;
  const ParsedOptions parsed = ParseOptions(std::vector<std::string>(argv + 1, argv + argc),
                                            GameData::ForExecutableIn(ExecutableFolder()));
  if (!parsed.options) {
    std::fputs(parsed.message.c_str(), parsed.failed ? stderr : stdout);
    return parsed.failed ? 2 : 0;
  }
  // The debug log is for developers; a player's terminal stays quiet.
  if (!parsed.options->verbose) DebugLog::SetSink([](DebugLog::Level, std::string_view) {});
  return parsed.options->headless ? RunHeadless(*parsed.options) : RunWindow(*parsed.options);
}
