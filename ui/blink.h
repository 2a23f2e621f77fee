#pragma once

#include <cstdint>
#include <string_view>

#include "engine/component.h"
#include "engine/ui/pointer_events.h"

namespace briskal {

class GameObject;
class Resources;

// Lays a glow picture over its button and fades it in and out once a second,
// in phase with the game clock, until paused. A press on the button hides the
// glow while the finger is down; lifting it brings back only a glow the press
// hid, never one that was paused for want of a bonus.
class Blink : public Component, public PointerHandler {
 public:
  explicit Blink(Resources& resources) noexcept : resources_(resources) {}

  // Creates the glow picture from the resource image `sprite` and starts the
  // glow; a second call changes nothing.
  void startBlink(std::string_view sprite);
  void PauseBlink();
  void ResumeBlick() noexcept { isPaused = false; }

  [[nodiscard]] GameObject* glow() const noexcept;
  [[nodiscard]] bool blinking() const noexcept { return isBlinking; }
  [[nodiscard]] bool paused() const noexcept { return isPaused; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 protected:
  void OnUpdate() override;

 private:
  void SetCoverAlpha(float alpha) const;

  Resources& resources_;
  GameObject* cover = nullptr;
  std::uint64_t coverId_ = 0;
  bool isBlinking = false;
  bool isPaused = false;
  bool isPressHidden_ = false;
};

}  // namespace briskal
