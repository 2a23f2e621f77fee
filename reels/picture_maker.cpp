#include "reels/picture_maker.h"

#include "core/game.h"

namespace briskal {

PictureMaker WidgetFactoryPictures(Game& game) {
  return [&game](const std::string& name, const std::string& file, Color color) -> GameObject& {
    // A zero size is the picture's native size; the type then plays no part.
    return game.CreateImage(name, file, Vec2{}, color, ImageType::kSimple);
  };
}

}  // namespace briskal
