#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/ui/sprite.h"

namespace briskal {

// Pictures and fonts by resource path ("Images/bt_spin", "Fonts/Rambla-Bold").
class Resources {
 public:
  virtual ~Resources() = default;
  // Null when no picture has that path.
  [[nodiscard]] virtual SpritePtr LoadSprite(std::string_view path) = 0;
  // The font file behind a font path; nullopt when there is none.
  [[nodiscard]] virtual std::optional<std::filesystem::path> FontFile(std::string_view path) = 0;
};

}  // namespace briskal
