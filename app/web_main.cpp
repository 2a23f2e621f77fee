// briskal-slots in a web browser: the same game on the browser's services,
// one frame per animation frame of the page.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "app/frame_pacer.h"
#include "app/game_host.h"
#include "app/window_canvas.h"
#include "core/game_settings.h"
#include "engine/debug_log.h"
#include "persistence/date_time_text.h"
#include "platform/desktop_system.h"
#include "platform/house_ads/house_ads.h"
#include "platform/local_game_service.h"
#include "platform/render/raster_cache.h"
#include "platform/render/sdl_handles.h"
#include "platform/sdl_screen.h"
#include "platform/web/browser_link_opener.h"
#include "platform/web/browser_notifications.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/local_storage.h"
#include "platform/web_storage_database.h"
#include "platform/web_storage_store.h"

namespace briskal {
namespace {

// Where the page's packaged files are, in the memory file system.
constexpr const char* kAssets = "/assets";
constexpr const char* kSounds = "/sounds";
// Downloaded pictures live in memory too, and go with the page, as a cache may.
constexpr const char* kCache = "/cache/briskal-slots";
// A display faster than the game's frame rate calls back more often; a call
// this much sooner than the game's frame period is skipped.
constexpr double kEarlyShare = 0.75;

// The build's fonts, packaged with the page under these names.
DesktopFonts PackagedFonts() {
  return {BRISKAL_FONT_CAPTION, std::nullopt, BRISKAL_FONT_DIGITS, BRISKAL_FONT_FALLBACK};
}

// JavaScript, which clang-format would take for C++.
// clang-format off
// The page hides its loading bar and notes the time of the first frame.
EM_JS(void, briskal_page_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

// A page may name a cross-promotion server, as --cross-url does on the
// desktop, by setting window.briskalCrossUrl before the game's script runs.
// Its length in UTF-8 bytes; -1 when the page names none.
EM_JS(int, briskal_page_cross_url_length, (), {
  const url = window.briskalCrossUrl;
  return typeof url === "string" ? lengthBytesUTF8(url) : -1;
});

EM_JS(void, briskal_page_cross_url_copy, (char* into, int size), {
  stringToUTF8(window.briskalCrossUrl, into, size);
});

// The page asks for the debug log in its console, as --verbose does on the
// desktop, by setting window.briskalVerbose to true before the game's script.
EM_JS(int, briskal_page_verbose, (), {
  return window.briskalVerbose === true;
});

// The player's wish for less motion, which the browser passes on from the system.
EM_JS(int, briskal_page_reduced_motion, (), {
  return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches;
});
// clang-format on

StartChoices PageStart() {
  GameSettings settings = DefaultGameSettings();
  if (const int length = briskal_page_cross_url_length(); length >= 0) {
    std::string url(static_cast<std::size_t>(length) + 1, '\0');
    briskal_page_cross_url_copy(url.data(), length + 1);
    url.resize(static_cast<std::size_t>(length));
    settings.crossUrl = std::move(url);
  }
  return {.settings = std::move(settings), .reducedMotion = briskal_page_reduced_motion() != 0};
}

// The canvas's own pixels: its size on the page times the screen's pixels per
// page pixel, which a zoom or a move to another screen changes.
SDL_Point CanvasPixels() {
  double width = 0, height = 0;
  emscripten_get_element_css_size("#canvas", &width, &height);
  const double ratio = emscripten_get_device_pixel_ratio();
  return {std::max(1, static_cast<int>(std::lround(width * ratio))),
          std::max(1, static_cast<int>(std::lround(height * ratio)))};
}

// Every platform service the game receives in the browser.
struct BrowserServices {
  LocalStorage localStorage;
  WebStorageStore store = WebStorageStore::Open(localStorage);
  // The game service's tables, kept in the same storage.
  WebStorageDatabase servicesDatabase{localStorage};
  // The browser lets sound start only at the player's first click or key,
  // which SDL's audio waits for by itself.
  HostServices host{std::random_device{}(), kAssets, PackagedFonts(), kSounds};
  HouseAds houseAds;
  LocalGameService gameService{servicesDatabase.database(), host.clock, FormatDateTime};
  BrowserNotifications notifications;
  BrowserLinkOpener links;
  FetchHttpClient http;
  // The language is the browser's first preferred one, as SDL reads it.
  DesktopSystem system{std::filesystem::path(kCache)};

  explicit BrowserServices(const Screen& screen) : houseAds(screen, HouseAds::Outcome::kServe) {}

  [[nodiscard]] PlatformServices Platform() {
    return {.store = store,
            .bannerAds = houseAds,
            .videoAds = houseAds,
            .gameService = gameService,
            .notifications = notifications,
            .links = links,
            .http = http,
            .system = system,
            .houseAds = &houseAds};
  }
};

// The game on the page's canvas, which the page sizes: the window follows it.
class BrowserGame {
 public:
  explicit BrowserGame(WindowPtr window)
      : window_(std::move(window)),
        screen_(window_.get()),
        services_(screen_),
        // Rasters are not kept: the page's files go with it.
        canvas_(window_.get(), services_.host.resources, RasterCache()),
        game_(services_.host, services_.Platform(), screen_, window_.get(), PageStart()) {
    // Replaces SDL's own: the game pauses while the page is hidden, at once,
    // rather than in the next frame, which a hidden page does not get.
    emscripten_set_visibilitychange_callback(this, false, &BrowserGame::VisibilityChanged);
  }

  void Frame() {
    FollowCanvas();
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    game_.Poll();
    const double now = Seconds();
    if (game_.paused()) {
      game_.Hold(now);
      return;
    }
    // A still screen is drawn at a lower rate, as on the desktop.
    const int rate =
        FramePacer::RateAfter(canvas_.lastChange(), game_.scene().time().targetFrameRate);
    if (now - game_.lastStep() < kEarlyShare / std::max(1, rate)) return;
    game_.Step(now);
    services_.servicesDatabase.SaveChanges();
    if (!canvas_.Draw(game_.scene(), std::nullopt)) {
      DebugLog::Error(std::string("cannot draw the frame: ") + SDL_GetError());
      return;
    }
    if (!drawn_) {
      drawn_ = true;
      briskal_page_first_frame();
    }
  }

 private:
  // SDL's window is the canvas's pixels, one window point to a pixel: its
  // framebuffer then covers the whole canvas, and the camera fits the game to
  // it. The resize arrives as an event, which reopens the canvas.
  void FollowCanvas() {
    const SDL_Point pixels = CanvasPixels();
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (width != pixels.x || height != pixels.y)
      SDL_SetWindowSize(window_.get(), pixels.x, pixels.y);
  }

  // The browser's own keys stay the browser's.
  void Handle(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) {
      game_.Handle(event);
    } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      canvas_.Reopen();
    }
  }

  void Pause(bool now) {
    game_.Pause(now, [this](const auto& pauseScene) {
      pauseScene();
      services_.servicesDatabase.SaveChanges();
    });
  }

  static EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<BrowserGame*>(self)->Pause(event->hidden != 0);
    return EM_FALSE;
  }

  WindowPtr window_;
  WindowScreen screen_;
  BrowserServices services_;
  WindowCanvas canvas_;
  GameHost game_;
  bool drawn_ = false;
};

// Lives as long as the page.
std::unique_ptr<BrowserGame> game;

}  // namespace
}  // namespace briskal

int main() {
  using namespace briskal;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    DebugLog::Error(std::string("SDL: ") + SDL_GetError());
    return 1;
  }
  // The page's style sizes the canvas, and each frame sizes the window to its
  // pixels (BrowserGame::FollowCanvas). SDL's own following would keep the
  // window at the page's size and draw a high-density canvas in its corner.
  const SDL_Point pixels = CanvasPixels();
  WindowPtr window(SDL_CreateWindow("Briskal Slots", 0, 0, pixels.x, pixels.y, 0));
  if (!window) {
    DebugLog::Error(std::string("cannot open a window: ") + SDL_GetError());
    return 1;
  }
  // A player's console stays as quiet as a player's terminal.
  if (!briskal_page_verbose()) DebugLog::SetSink([](DebugLog::Level, std::string_view) {});
  game = std::make_unique<BrowserGame>(std::move(window));
  emscripten_set_main_loop([] { game->Frame(); }, 0, false);
  return 0;
}
