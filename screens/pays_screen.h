#pragma once

// The pays screen, opened by the "?" button of the machine: for the bet, what
// each win type pays, the wilds' rule, and the exact return and hit frequency
// of a normal spin at that bet.

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/geometry.h"
#include "ui/widget_factory.h"

namespace briskal {

class GameObject;

class PaysScreen {
 public:
  // Its window hangs on `parent` with a dimmer as large as `canvas`; `click`
  // sounds the press that opens it and the cross that closes it.
  PaysScreen(WidgetFactory widgets, GameObject& parent, Vec2 canvas, std::function<void()> click)
      : widgets_(widgets), parent_(&parent), canvas_(canvas), click_(std::move(click)) {}

  // The window for `bet`, built when it opens and destroyed whole by its cross.
  void Open(std::int32_t bet) const;

 private:
  WidgetFactory widgets_;
  GameObject* parent_;
  Vec2 canvas_;
  std::function<void()> click_;
};

}  // namespace briskal
