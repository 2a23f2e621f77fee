#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "reels/picture_maker.h"

namespace briskal {

// Stands in for the widget factory: a top-level object with an image of the
// named picture at a fixed native size, and a record of every request.
class FakePictures {
 public:
  static constexpr Vec2 kNativeSize{76, 76};

  struct Request {
    std::string name;
    std::string file;
    Color color;
  };

  explicit FakePictures(Scene& scene) : scene_(scene) {}

  [[nodiscard]] PictureMaker Maker() {
    return [this](const std::string& name, const std::string& file, Color color) -> GameObject& {
      requests.push_back({name, file, color});
      GameObject& object = scene_.CreateObject(name);
      Image& image = object.AddComponent<Image>();
      image.sprite = std::make_shared<const Sprite>(Sprite{file, kNativeSize, {}, nullptr});
      image.color = color;
      image.SetNativeSize();
      return object;
    };
  }

  std::vector<Request> requests;

 private:
  Scene& scene_;
};

}  // namespace briskal
