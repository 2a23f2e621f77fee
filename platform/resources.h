#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/ui/sprite.h"

namespace briskal {

// The files of one font path: its regular face and, when the family ships
// one, a true italic (otherwise italics are slanted by the text renderer).
// A width scale below 1 draws the font condensed, for a face wider than the
// one a layout was designed around.
struct FontFiles {
  std::filesystem::path regular;
  std::optional<std::filesystem::path> italic;
  float widthScale = 1;
};

// Pictures and fonts by resource path ("Images/bt_spin", "Fonts/Rambla-Bold").
class Resources {
 public:
  virtual ~Resources() = default;
  // Null when no picture has that path.
  [[nodiscard]] virtual SpritePtr LoadSprite(std::string_view path) = 0;
  // The files behind a font path; nullopt when there are none.
  [[nodiscard]] virtual std::optional<FontFiles> FindFont(std::string_view path) = 0;
  // The font for glyphs the label's own font lacks, and for labels without one.
  [[nodiscard]] virtual std::filesystem::path FallbackFont() = 0;
  // Where a picture's file is read from; nullopt for made pictures and unknown paths.
  [[nodiscard]] virtual std::optional<std::filesystem::path> PictureFile(const Sprite& sprite) = 0;
};

}  // namespace briskal
