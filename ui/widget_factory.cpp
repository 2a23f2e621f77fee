#include "ui/widget_factory.h"

#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/resources.h"
#include "ui/widget_defaults.h"

namespace briskal {
namespace {

GameObject& MakeObject(Scene& scene, std::string_view name) {
  // An empty name falls back to the default; the scene gets its own string, so the view need not
  // outlive the call.
  return scene.CreateObject(std::string(name.empty() ? kDefaultObjectName : name));
}

// A zero size asks for the picture's own size.
[[nodiscard]] bool IsZero(Vec2 size) noexcept {
  // Compares the squared length, so sides of up to about 0.00001 count as zero. A size with just
  // one zero side, such as 0 by 5, still counts as given.
  return size.x * size.x + size.y * size.y < 1e-10f;
}

// An empty path means no picture and skips the load; the dimmer uses this to show colour alone.
SpritePtr LoadIfNamed(Resources& resources, std::string_view path) {
  return path.empty() ? nullptr : resources.LoadSprite(path);
}

// What both label makers share: everything but the box and best fit.
Text& AddLabel(GameObject& object, Resources& resources, std::string_view font,
               std::string_view label, std::int32_t font_size, Color color, TextAnchor anchor,
               float line_space) {
  auto& text = object.AddComponent<Text>();
  // A font that cannot be found leaves the component's own font in place.
  if (resources.FindFont(font)) text.font = font;
  text.text = label;
  // A size of zero or less keeps the component's defaults. Otherwise the size is also the best fit
  // limit, so fitting may shrink the text but not enlarge it past the request.
  if (font_size > 0) {
    text.fontSize = font_size;
    text.bestFitMaxSize = font_size;
  }
  text.color = color;
  text.alignment = anchor;
  text.lineSpacing = line_space;
  text.raycastTarget = false;  // a caption never blocks the button beneath it
  return text;
}

}  // namespace

GameObject& WidgetFactory::CreateImage(std::string_view name, std::string_view file, Vec2 size,
                                       ImageType type) const {
  return CreateImage(name, file, size, Color{1, 1, 1, 1}, type);
}

GameObject& WidgetFactory::CreateImage(std::string_view name, std::string_view file, Vec2 size,
                                       Color color, ImageType type) const {
  return CreateImage(name, LoadIfNamed(*resources_, file), size, color, type);
}

GameObject& WidgetFactory::CreateImage(std::string_view name, SpritePtr sprite, Vec2 size,
                                       ImageType type) const {
  return CreateImage(name, std::move(sprite), size, Color{1, 1, 1, 1}, type);
}

GameObject& WidgetFactory::CreateImage(std::string_view name, SpritePtr sprite, Vec2 size,
                                       Color color, ImageType type) const {
  GameObject& object = MakeObject(*scene_, name);
  auto& image = object.AddComponent<Image>();
  image.sprite = std::move(sprite);
  if (IsZero(size)) {
    image.SetNativeSize();  // the type only applies to a given size
  } else {
    object.size = size;
    image.type = type;
  }
  image.color = color;
  return object;
}

GameObject& WidgetFactory::CreateLabel(std::string_view name, std::string_view font,
                                       std::string_view label, std::int32_t font_size, Color color,
                                       Vec2 label_size, TextAnchor anchor, float line_space) const {
  GameObject& object = MakeObject(*scene_, name);
  Text& text = AddLabel(object, *resources_, font, label, font_size, color, anchor, line_space);
  text.bestFit = true;
  object.size = label_size;
  return object;
}

GameObject& WidgetFactory::CreateLabel(std::string_view name, std::string_view font,
                                       std::string_view label, std::int32_t font_size, Color color,
                                       bool bestFit, TextAnchor anchor, float line_space) const {
  GameObject& object = MakeObject(*scene_, name);
  Text& text = AddLabel(object, *resources_, font, label, font_size, color, anchor, line_space);
  text.bestFit = font_size > 0 ? bestFit : true;
  return object;
}

GameObject& WidgetFactory::CreateButton(std::string_view name, std::string_view file, Vec2 size,
                                        std::function<void()> callback, std::string_view pressed,
                                        std::string_view disabled) const {
  // A sized button always stretches by its borders; its picture keeps opaque white.
  GameObject& object = CreateImage(name, file, size, ImageType::kSliced);
  auto& button = object.AddComponent<Button>();
  button.targetGraphic = object.GetComponent<Image>();
  if (callback) button.AddOnClick(std::move(callback));
  if (pressed.empty() && disabled.empty()) return object;  // the default colour tint
  button.pressedSprite = LoadIfNamed(*resources_, pressed);
  button.disabledSprite = LoadIfNamed(*resources_, disabled);
  button.transition = ButtonTransition::kSpriteSwap;
  return object;
}

}  // namespace briskal
