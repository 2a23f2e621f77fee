#pragma once

// Plays the fixture's scene as a person would: taps objects by name through
// the real hit test and looks at what the renderer draws.

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/geometry.h"
#include "engine/ui/key_input.h"
#include "engine/ui/pointer_input.h"
#include "platform/render/headless_renderer.h"
#include "tests/support/game_fixture.h"
#include "ui/keyboard.h"

namespace briskal::testing {

class Player {
 public:
  explicit Player(GameFixture& fixture) noexcept : fixture_(fixture) {}

  // Presses and releases at the centre of the active object of that name, as
  // a finger would: whatever lies on top there takes the touch (a caption
  // passes it to its button, a full-screen "BG" keeps it). Returns the object
  // whose handlers received it; null when nothing did or no such object is active.
  GameObject* Tap(std::string_view name);
  // The same at the centre of that very object, when several share its name.
  GameObject* Tap(const GameObject& object);
  // Presses and releases at a canvas point: a finger that remembers where a
  // button was, whether or not anything is still there.
  GameObject* TapAt(Vec2 canvas);
  // The finger down and up on their own, to look at a button while it is held.
  GameObject* Press(std::string_view name);
  GameObject* Press(const GameObject& object);
  void Release();
  // A key, as the desktop's keyboard delivers it; false when it reached nothing.
  bool Key(GameKey key);

  // Where an object's centre lies on the canvas.
  [[nodiscard]] static Vec2 CentreOf(const GameObject& object);

  // Draws the current frame at the fixture screen's pixel size.
  void Render();
  [[nodiscard]] bool RenderPng(const std::filesystem::path& file);
  // A pixel of the last rendered frame at a canvas point.
  [[nodiscard]] Rgba8 PixelAt(Vec2 canvas) const;
  // How many canvas points of a rectangle (centre, size) of the last rendered
  // frame satisfy `test`, sampled every other unit.
  [[nodiscard]] int CountPixels(Vec2 centre, Vec2 size,
                                const std::function<bool(Rgba8)>& test) const;
  [[nodiscard]] HeadlessRenderer& renderer();

 private:
  GameObject* PressAt(Vec2 canvas);
  // The input of the fixture's current scene; a relaunch makes a new scene.
  PointerInput& Input();

  GameFixture& fixture_;
  const Scene* inputScene_ = nullptr;
  std::unique_ptr<PointerInput> input_;
  std::unique_ptr<KeyInput> keys_;
  std::unique_ptr<HeadlessRenderer> renderer_;
  Vec2 held_;
};

}  // namespace briskal::testing
