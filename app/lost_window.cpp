#include "app/lost_window.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

#include <atomic>

namespace briskal {
namespace {

// Xlib's handler is one plain function for the whole process.
using ErrorHandler = int (*)(Display*, XErrorEvent*);
ErrorHandler previous = nullptr;
std::atomic<XID> watched{0};
std::atomic<bool> gone{false};

int OnXError(Display* display, XErrorEvent* error) {
  // A request to draw on a window that is no more fails as a bad drawable,
  // the others as a bad window.
  const XID window = watched.load();
  if (window != 0 && error->resourceid == window &&
      (error->error_code == BadWindow || error->error_code == BadDrawable)) {
    gone = true;
    return 0;
  }
  return previous ? previous(display, error) : 0;
}

}  // namespace

LostWindowWatch::LostWindowWatch() noexcept {
  gone = false;
  watched = 0;
  previous = XSetErrorHandler(OnXError);
}

LostWindowWatch::~LostWindowWatch() {
  XSetErrorHandler(previous);
  previous = nullptr;
  watched = 0;
}

void LostWindowWatch::Watch(SDL_Window* window) noexcept {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
    watched = info.info.x11.window;
}

bool LostWindowWatch::lost() const noexcept {
  return gone;
}

void LostWindowWatch::Unmapped(SDL_Window* window) const noexcept {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XEvent unmap{};
  unmap.xunmap.type = UnmapNotify;
  unmap.xunmap.display = info.info.x11.display;
  unmap.xunmap.event = info.info.x11.window;
  unmap.xunmap.window = info.info.x11.window;
  XPutBackEvent(info.info.x11.display, &unmap);
  SDL_PumpEvents();
}

}  // namespace briskal
