/*
 * Sends taps and keys through input objects built for the fixture's current scene, and draws
 * through a renderer made on first use. A tap is PressAt followed by Release, joined by held_, the
 * point where the finger last went down. Pixel queries read the last rendered frame, so Render or
 * RenderPng has to come before them.
 */
#include "tests/support/player.h"

namespace briskal::testing {

PointerInput& Player::Input() {
  // Compared on each use, since the fixture may have replaced its scene; keys_ works on *input_,
  // so both are rebuilt together.
  if (!input_ || inputScene_ != &fixture_.scene()) {
    input_ = std::make_unique<PointerInput>(fixture_.scene());
    keys_ = std::make_unique<KeyInput>(*input_);
    inputScene_ = &fixture_.scene();
  }
  return *input_;
}

Vec2 Player::CentreOf(const GameObject& object) {
  return object.WorldTransform().Apply({0, 0});
}

GameObject* Player::Tap(std::string_view name) {
  GameObject* receiver = Press(name);
  Release();
  return receiver;
}

GameObject* Player::Tap(const GameObject& object) {
  GameObject* receiver = Press(object);
  Release();
  return receiver;
}

GameObject* Player::TapAt(Vec2 canvas) {
  GameObject* receiver = PressAt(canvas);
  Release();
  return receiver;
}

GameObject* Player::Press(std::string_view name) {
  const GameObject* object = fixture_.Find(name);
  return object ? Press(*object) : nullptr;
}

GameObject* Player::Press(const GameObject& object) {
  return PressAt(CentreOf(object));
}

GameObject* Player::PressAt(Vec2 canvas) {
  held_ = canvas;
  PointerInput& input = Input();
  // Found before Down, so the answer describes the scene as the finger met it, whatever the press
  // changes.
  GameObject* receiver = PointerInput::HandlerFor(input.HitTest(held_));
  input.Down(held_);
  return receiver;
}

void Player::Release() {
  Input().Up(held_);
}

bool Player::Key(GameKey key) {
  // Called for its effect: it makes keys_ exist and match the current scene.
  Input();
  return PressGameKey(*keys_, key);
}

HeadlessRenderer& Player::renderer() {
  if (!renderer_)
    renderer_ = std::make_unique<HeadlessRenderer>(fixture_.resources(), fixture_.screen().Width(),
                                                   fixture_.screen().Height());
  return *renderer_;
}

void Player::Render() {
  renderer().Render(fixture_.scene());
}

bool Player::RenderPng(const std::filesystem::path& file) {
  Render();
  return renderer_->SavePng(file);
}

Rgba8 Player::PixelAt(Vec2 canvas) const {
  return renderer_ ? renderer_->PixelAt(canvas) : Rgba8{};
}

int Player::CountPixels(Vec2 centre, Vec2 size, const std::function<bool(Rgba8)>& test) const {
  int count = 0;
  // The far edges are excluded: a 4 x 4 rectangle is tested at offsets -2 and 0 on each axis, 4
  // points in all.
  for (float y = centre.y - size.y / 2; y < centre.y + size.y / 2; y += 2)
    for (float x = centre.x - size.x / 2; x < centre.x + size.x / 2; x += 2)
      if (test(PixelAt({x, y}))) ++count;
  return count;
}

}  // namespace briskal::testing
