#pragma once

#include <functional>
#include <string>

#include "engine/geometry.h"

namespace briskal {

class GameObject;
class WidgetFactory;

// Makes a new, unattached scene object carrying an image of the picture at
// `file` in its native size, tinted `color`. The reels and covers draw every
// picture through one of these, so the game hands them its widget factory and
// a test hands them a plain maker.
using PictureMaker =
    std::function<GameObject&(const std::string& name, const std::string& file, Color color)>;

// The maker the machine screen hands its reels and covers: the game's own
// CreateImage, at native size. It must not outlive `game`.
[[nodiscard]] PictureMaker WidgetFactoryPictures(const WidgetFactory& widgets);

}  // namespace briskal
