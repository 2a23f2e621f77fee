/*
 * Builds screen elements as objects in a borrowed scene. CreateLayer makes a top-level object and
 * ties its owner's hooks to the scene's update and destroy calls; the Add methods hang images,
 * labels and buttons under a given parent. AddButton starts from AddImage, so both follow the same
 * sizing rules.
 */
#include "platform/overlay/overlay.h"

#include <utility>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "platform/resources.h"

namespace briskal {
namespace {

// Forwards the component's frame and destroy calls to the layer's owner. Either hook may be empty
// and is then skipped.
class LayerHooksComponent final : public Component {
 public:
  explicit LayerHooksComponent(LayerHooks hooks) noexcept : hooks_(std::move(hooks)) {}

 protected:
  void OnUpdate() override {
    if (hooks_.onFrame) hooks_.onFrame(time().time);
  }
  void OnDestroy() override {
    // The hook is moved out before it runs, so it cannot run twice, even if the call leads back
    // here.
    if (const auto gone = std::exchange(hooks_.onGone, {})) gone();
  }

 private:
  LayerHooks hooks_;
};

}  // namespace

Overlay::Overlay(Scene& scene, Resources& resources, OverlayStyle style)
    : scene_(&scene), resources_(&resources), style_(std::move(style)) {}

Vec2 Overlay::CanvasSize() const noexcept {
  return {scene_->camera().width(), scene_->camera().height()};
}

GameObject& Overlay::CreateLayer(std::string name, LayerHooks hooks) const {
  GameObject& layer = scene_->CreateObject(std::move(name));
  // Measured once, when the layer is made.
  layer.size = CanvasSize();
  layer.AddComponent<LayerHooksComponent>(std::move(hooks));
  return layer;
}

GameObject& Overlay::AddImage(GameObject& parent, std::string name, std::string_view picture,
                              Vec2 size, Vec3 at, Color color) const {
  GameObject& object = scene_->CreateObject(std::move(name), &parent);
  object.localPosition = at;
  auto& image = object.AddComponent<Image>();
  if (!picture.empty()) image.sprite = resources_->LoadSprite(picture);
  image.color = color;
  // One side of zero or less is enough to pick the picture's own size: (300, 0) does not keep the
  // 300.
  if (size.x <= 0 || size.y <= 0) {
    image.SetNativeSize();
  } else {
    object.size = size;
    if (image.sprite && !image.sprite->border.empty()) image.type = ImageType::kSliced;
  }
  return object;
}

GameObject& Overlay::AddLabel(GameObject& parent, std::string name, std::string_view text,
                              OverlayFont font, int fontSize, Color color, Vec2 box, Vec3 at,
                              TextAnchor anchor) const {
  GameObject& object = scene_->CreateObject(std::move(name), &parent);
  object.localPosition = at;
  object.size = box;
  auto& label = object.AddComponent<Text>();
  const std::string& path = font == OverlayFont::kNumber ? style_.numberFont : style_.captionFont;
  // A font that cannot be found is not set, so the label keeps the one Text starts with.
  if (resources_->FindFont(path)) label.font = path;
  label.text = text;
  label.fontSize = fontSize;
  label.bestFit = true;
  // Capping the fit at the requested size lets long text shrink but keeps short text from growing
  // to fill the box.
  label.bestFitMaxSize = fontSize;
  label.color = color;
  label.alignment = anchor;
  // A caption lying over a button would otherwise take the press meant for it.
  label.raycastTarget = false;
  return object;
}

Button& Overlay::AddButton(GameObject& parent, std::string name, std::string_view picture,
                           Vec2 size, Vec3 at, std::function<void()> onClick) const {
  GameObject& object = AddImage(parent, std::move(name), picture, size, at);
  auto& button = object.AddComponent<Button>();
  // The image AddImage has just added, so the press tint colours the button's own picture.
  button.targetGraphic = object.GetComponent<Image>();
  if (onClick) button.AddOnClick(std::move(onClick));
  return button;
}

}  // namespace briskal
