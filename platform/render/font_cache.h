#pragma once

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "engine/ui/text_layout.h"
#include "platform/render/sdl_handles.h"
#include "platform/resources.h"

namespace briskal {

// Open fonts by file, pixel size and synthetic style, kept for reuse: opening
// a face is far dearer than drawing with it.
class FontCache {
 public:
  // The size for questions every size answers alike (does the file open,
  // which glyphs it has), so that one open face serves them all.
  static constexpr int kProbeSize = 16;

  // Null when the file cannot be opened as a font.
  [[nodiscard]] TTF_Font* Get(const std::filesystem::path& file, int pixelSize, int ttfStyle);

 private:
  std::map<std::tuple<std::string, int, int>, FontPtr> fonts_;
};

// The characters of UTF-8 text, as layout has made it (malformed bytes replaced).
[[nodiscard]] std::size_t CountCodepoints(std::string_view utf8) noexcept;

// The two fonts one label draws with: its own and the fallback.
struct LabelFonts {
  FontFiles main;
  std::filesystem::path fallback;
};

// Measures in canvas units with the faces rasterised at `scale` pixels per
// unit, so that layout sees the widths that will be drawn. The main font's
// fit applies to the fallback glyphs too (their scales, their cells), so a
// label reads as one face.
class SdlFontMetrics : public FontMetrics {
 public:
  SdlFontMetrics(FontCache& cache, const LabelFonts& fonts, float scale) noexcept
      : cache_(cache), fonts_(fonts), scale_(scale) {}

  [[nodiscard]] bool MainHasGlyph(char32_t codepoint) override;
  [[nodiscard]] float Advance(const GlyphStyle& style, std::string_view utf8) override;
  [[nodiscard]] LineMetrics Line(const GlyphStyle& style) override;
  [[nodiscard]] float CellWidth(float size) override { return fonts_.main.fit.cellWidth * size; }

  // The face that draws a piece of this style; null when even the fallback fails.
  [[nodiscard]] TTF_Font* Face(const GlyphStyle& style);

 private:
  FontCache& cache_;
  const LabelFonts& fonts_;
  float scale_;
};

}  // namespace briskal
