#include "reels/picture_maker.h"

#include "ui/widget_factory.h"

namespace briskal {

PictureMaker WidgetFactoryPictures(const WidgetFactory& widgets) {
  return [widgets](const std::string& name, const std::string& file, Color color) -> GameObject& {
    // A zero size is the picture's native size; the type then plays no part.
    return widgets.CreateImage(name, file, Vec2{}, color, ImageType::kSimple);
  };
}

}  // namespace briskal
