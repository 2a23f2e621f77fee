#pragma once

// The widget factory: every image, label and button of the interface is made
// here, from the scene it lives in and the resources it loads.

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/geometry.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"

namespace briskal {

class GameObject;
class Resources;
class Scene;

class WidgetFactory {
 public:
  WidgetFactory(Scene& scene, Resources& resources) noexcept
      : scene_(&scene), resources_(&resources) {}

  // Each makes one top-level scene object with one element, configured from
  // its arguments; the caller parents and places it. A size of (0, 0) means
  // the picture's native size and a simple image; an empty name keeps the
  // default name; the overloads without a colour use opaque white.
  GameObject& CreateImage(std::string_view name, std::string_view file, Vec2 size,
                          ImageType type) const;
  GameObject& CreateImage(std::string_view name, std::string_view file, Vec2 size, Color color,
                          ImageType type) const;
  GameObject& CreateImage(std::string_view name, SpritePtr sprite, Vec2 size, ImageType type) const;
  GameObject& CreateImage(std::string_view name, SpritePtr sprite, Vec2 size, Color color,
                          ImageType type) const;
  // Best fit on, shrinking from font_size; the box is label_size. Never takes touches.
  GameObject& CreateLabel(std::string_view name, std::string_view font, std::string_view label,
                          std::int32_t font_size, Color color, Vec2 label_size, TextAnchor anchor,
                          float line_space) const;
  // The toolkit's default box; best fit as asked when font_size > 0, else on.
  GameObject& CreateLabel(std::string_view name, std::string_view font, std::string_view label,
                          std::int32_t font_size, Color color, bool bestFit, TextAnchor anchor,
                          float line_space) const;
  // A sized button is sliced. With a pressed or disabled picture the feedback
  // is a sprite swap, otherwise the default colour tint.
  GameObject& CreateButton(std::string_view name, std::string_view file, Vec2 size,
                           std::function<void()> callback, std::string_view pressed,
                           std::string_view disabled) const;

 private:
  Scene* scene_;
  Resources* resources_;
};

}  // namespace briskal
