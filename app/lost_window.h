#pragma once

#include <SDL2/SDL.h>

namespace briskal {

// A window taken away from outside, destroyed by another program as
// `xdotool windowclose` does, makes every later X request about it fail, and
// Xlib's own answer to the first failure ends the process there and then,
// with the reminders unscheduled and the window's place unkept. The watch
// takes those failures in instead, so the game can quit as if the window had
// been closed. One watch at a time; where the window is not an X window
// (Wayland, the offscreen driver), it watches nothing.
class LostWindowWatch {
 public:
  // Made before SDL opens the display: SDL passes the failures it does not
  // expect on to the handler it found, and puts that one back when it quits.
  LostWindowWatch() noexcept;
  // After SDL has quit, the handler from before the watch comes back.
  ~LostWindowWatch();
  LostWindowWatch(const LostWindowWatch&) = delete;
  LostWindowWatch& operator=(const LostWindowWatch&) = delete;

  void Watch(SDL_Window* window) noexcept;
  // A request about the window failed because it is gone.
  [[nodiscard]] bool lost() const noexcept;
  // Lets SDL know the lost window is unmapped, as the X server would have
  // told it, had the window lived: SDL hides a window it believes shown
  // before destroying it and waits for that word, which would never come.
  void Unmapped(SDL_Window* window) const noexcept;
};

}  // namespace briskal
