#include "app/kept_window.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace briskal {
namespace {

// A first window takes this share of the display's usable height, in the design's proportion.
constexpr float kWindowShare = 0.9f;
constexpr int kDesignWidth = 640;
constexpr int kDesignHeight = 1136;
// The smallest window, in the design's proportion: half the design size, where
// the captions and digits still read.
constexpr int kMinWindowWidth = 320;
constexpr int kMinWindowHeight = 568;
constexpr Uint32 kFullScreen = SDL_WINDOW_FULLSCREEN_DESKTOP;

// A display whose bounds cannot be read is left out, and a negative count from SDL skips the loop,
// so the list may be empty.
std::vector<DisplayArea> Displays() {
  std::vector<DisplayArea> areas;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(i, &usable) == 0)
      areas.push_back({usable.x, usable.y, usable.w, usable.h});
  }
  return areas;
}

}  // namespace

KeptWindow::KeptWindow(std::optional<std::filesystem::path> dataDirectory)
    : dataDirectory_(std::move(dataDirectory)) {
  const std::vector<DisplayArea> displays = Displays();
  // With no display to measure, 1920 is assumed: the height is 1728 and the width 1728 * 640 /
  // 1136 = 973. Multiplying comes first, as 640 / 1136 is 0 in whole numbers.
  const int usableHeight = displays.empty() ? 1920 : displays.front().height;
  const int height = static_cast<int>(static_cast<float>(usableHeight) * kWindowShare);
  kept_ = FitToDisplays(LoadWindowSettings(dataDirectory_), displays,
                        std::max(height * kDesignWidth / kDesignHeight, kMinWindowWidth),
                        std::max(height, kMinWindowHeight));
  const int x = kept_.x ? *kept_.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  const int y = kept_.y ? *kept_.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
  window_.reset(SDL_CreateWindow(
      "Briskal Slots", x, y, kept_.width, kept_.height,
      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (kept_.fullScreen ? kFullScreen : 0)));
  if (window_) SDL_SetWindowMinimumSize(window_.get(), kMinWindowWidth, kMinWindowHeight);
}

bool KeptWindow::fullScreen() const noexcept {
  return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void KeptWindow::MeasureFrame() {
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window_.get(), &top, &left, nullptr, nullptr) == 0) {
    frameLeft_ = left;
    frameTop_ = top;
  }
}

void KeptWindow::Follow(const SDL_WindowEvent& event) {
  // Full screen, the window's own size and place wait for its return.
  if (!window_ || fullScreen()) return;
  MeasureFrame();
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED)
    SDL_GetWindowSize(window_.get(), &kept_.width, &kept_.height);
  if (event.event == SDL_WINDOWEVENT_MOVED) inside_ = {event.data1, event.data2};
}

void KeptWindow::ToggleFullScreen() {
  if (!window_) return;
  const bool on = !fullScreen();
  // Noted only when SDL made the switch, so a refused one leaves the kept mode as it was.
  if (SDL_SetWindowFullscreen(window_.get(), on ? kFullScreen : 0) == 0) kept_.fullScreen = on;
}

void KeptWindow::ToFront() {
  if (!window_) return;
  if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0)
    SDL_RestoreWindow(window_.get());
  SDL_RaiseWindow(window_.get());
}

bool KeptWindow::Save() {
  if (window_ && !fullScreen()) MeasureFrame();
  // A move tells where the inside went; the frame starts its borders further up and left.
  if (inside_) {
    kept_.x = inside_->first - frameLeft_;
    kept_.y = inside_->second - frameTop_;
  }
  return SaveWindowSettings(dataDirectory_, kept_);
}

}  // namespace briskal
