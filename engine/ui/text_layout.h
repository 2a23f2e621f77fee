#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/geometry.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"

namespace briskal {

// Which of a label's two fonts draws a piece: its own, or the fallback for
// glyphs its own lacks.
enum class FontFace { kMain, kFallback };

struct GlyphStyle {
  FontFace face = FontFace::kMain;
  bool bold = false;
  bool italic = false;
  float size = 0;  // canvas units
  friend bool operator==(const GlyphStyle&, const GlyphStyle&) = default;
};

struct LineMetrics {
  float ascent = 0;  // above the baseline
  float height = 0;  // baseline to baseline at line spacing 1
};

// What layout needs to know of a label's fonts, in canvas units.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  [[nodiscard]] virtual bool MainHasGlyph(char32_t codepoint) = 0;
  [[nodiscard]] virtual float Advance(const GlyphStyle& style, std::string_view utf8) = 0;
  [[nodiscard]] virtual LineMetrics Line(const GlyphStyle& style) = 0;
  // The width of one glyph cell at a size, for a fixed-cell face: its text
  // aligns within the whole cells its box holds. Zero for other faces.
  [[nodiscard]] virtual float CellWidth(float /*size*/) { return 0; }
};

struct TextLayoutRequest {
  Vec2 box;
  int fontSize = Text::kDefaultFontSize;
  bool bestFit = false;
  int bestFitMinSize = Text::kDefaultMinSize;
  int bestFitMaxSize = Text::kDefaultFontSize;
  TextAnchor alignment = TextAnchor::kUpperLeft;
  float lineSpacing = 1;
};

// One piece of one style, placed in the box: x from the box's left edge,
// baseline from its top edge, downwards.
struct PlacedPiece {
  std::string text;
  GlyphStyle style;
  std::optional<Color> color;
  float x = 0;
  float baseline = 0;
  float width = 0;
};

struct TextLayout {
  int fontSize = 0;  // the size used, after best fit
  bool fits = false;
  Vec2 extent;  // of the laid-out text
  std::vector<PlacedPiece> pieces;
};

// Wraps the spans to the box width at spaces (and at line breaks), aligns the
// lines in the box, and with best fit picks the largest size at which the text
// fits the box: no line wider than the box and all lines within its height.
[[nodiscard]] TextLayout LayoutText(const std::vector<TextSpan>& spans,
                                    const TextLayoutRequest& request, FontMetrics& metrics);

// A request taking every layout setting of the label and the box of its object.
[[nodiscard]] TextLayoutRequest LayoutRequestOf(const Text& text, Vec2 box) noexcept;

}  // namespace briskal
