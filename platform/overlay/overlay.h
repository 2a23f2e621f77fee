#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "engine/ui/text.h"

namespace briskal {

class Button;
class GameObject;
class Resources;
class Scene;

// The game's two fonts, as the desktop's stand-ins borrow them.
struct OverlayStyle {
  std::string captionFont;  // resource paths, "Fonts/..."
  std::string numberFont;
};

enum class OverlayFont { kCaption, kNumber };

// The colours the stand-ins' cards share.
inline constexpr Color kOverlayGold{1, 0.86f, 0.35f, 1};
inline constexpr Color kOverlayIvory{1, 1, 1, 0.75f};
// Countdowns and scores, in the red of the game's digits.
inline constexpr Color kOverlayDigits{1, 0.25f, 0.2f, 1};

// What a layer's owner hears from the frame loop: every frame with the game
// time, and once when the scene ends and takes the layer with it.
struct LayerHooks {
  std::function<void(double now)> onFrame;
  std::function<void()> onGone;
};

// Where the desktop's stand-ins for a phone's services draw: in the game's
// own scene, on top-level layers made after the start scene, so that they
// draw over every screen and take every touch there, with the game's own
// pictures and fonts. Copies share the scene; it must outlive them.
class Overlay {
 public:
  Overlay(Scene& scene, Resources& resources, OverlayStyle style);

  [[nodiscard]] Scene& scene() const noexcept { return *scene_; }
  // The visible canvas, in canvas units.
  [[nodiscard]] Vec2 CanvasSize() const noexcept;

  // A top-level object over everything made so far, as large as the canvas.
  GameObject& CreateLayer(std::string name, LayerHooks hooks) const;

  // Each element is a new child of `parent`, centred at `at`. A picture at
  // the size (0, 0) keeps its own size; a sized one stretches by its slice
  // borders when it has them. An empty picture draws a rectangle of `color`.
  GameObject& AddImage(GameObject& parent, std::string name, std::string_view picture, Vec2 size,
                       Vec3 at, Color color = {}) const;
  // Shrinks to fit `box`, from `fontSize` down. Never takes touches.
  GameObject& AddLabel(GameObject& parent, std::string name, std::string_view text,
                       OverlayFont font, int fontSize, Color color, Vec2 box, Vec3 at,
                       TextAnchor anchor = TextAnchor::kMiddleCenter) const;
  // A picture that runs `onClick`, with the colour-tint press feedback.
  Button& AddButton(GameObject& parent, std::string name, std::string_view picture, Vec2 size,
                    Vec3 at, std::function<void()> onClick) const;

 private:
  Scene* scene_;
  Resources* resources_;
  OverlayStyle style_;
};

}  // namespace briskal
