#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/ui/sprite.h"

namespace briskal {

// How a face is drawn where it stands in for the face a layout was designed
// around, so that the layout's boxes hold its text as they held that face's.
// Lengths are in ems of the size a label asks for; the defaults draw the face
// as it is.
struct FaceFit {
  float glyphScale = 1;  // glyphs drawn at this share of the asked size
  float widthScale = 1;  // and at this share of their own width
  // Above zero, a fixed-cell face, as a digit display is: every glyph takes
  // one cell this wide, centred in it, and a box holds whole cells, centred
  // in it. Text aligns within those cells, so that a number aligned right
  // lights exactly the cells of a full-width one centred in the same box.
  float cellWidth = 0;
};

// The files of one font path: its regular face and, when the family ships
// one, a true italic (otherwise italics are slanted by the text renderer).
struct FontFiles {
  std::filesystem::path regular;
  std::optional<std::filesystem::path> italic;
  FaceFit fit;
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
