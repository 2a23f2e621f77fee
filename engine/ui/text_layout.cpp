/*
 * Lays out styled spans in a box. The text is cut once into segments of words, spaces and line
 * breaks; each attempt at a size then wraps the segments into measured lines and places these as
 * pieces. Best fit repeats the last two steps at different sizes on the same segments.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace briskal {
namespace {

// Absorbs the rounding of measured widths against a box of the same size.
constexpr float kFitTolerance = 1e-3f;

enum class SegmentKind { kWord, kSpace, kNewline };

// A run of characters of one kind, span style and face.
struct Segment {
  std::string text;
  SegmentKind kind;
  // Points into the caller's spans, which must outlive the segment; its address also tells one
  // span from another.
  const SpanStyle* span;
  FontFace face;
};

// Decodes one UTF-8 sequence at `i`; a malformed byte reads as U+FFFD, one byte long.
char32_t DecodeUtf8(std::string_view text, std::size_t i, std::size_t& length) noexcept {
  // Plain char may be signed, which would break the comparisons below for bytes from 0x80 up.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  // Set before any return, so a malformed sequence still moves the caller on by one byte.
  length = 1;
  if (lead < 0x80) return lead;
  std::size_t extra;
  char32_t codepoint;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    codepoint = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    codepoint = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    codepoint = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  if (i + extra >= text.size()) return 0xFFFD;
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0xFFFD;
    // Each following byte adds six bits: C3 A9 starts with 0x03 and ends as 0xE9.
    codepoint = (codepoint << 6) | (byte(i + k) & 0x3F);
  }
  length = extra + 1;
  return codepoint;
}

std::vector<Segment> SplitSegments(const std::vector<TextSpan>& spans, FontMetrics& metrics) {
  std::vector<Segment> segments;
  for (const TextSpan& span : spans) {
    for (std::size_t i = 0; i < span.text.size();) {
      std::size_t length;
      const char32_t c = DecodeUtf8(span.text, i, length);
      const SegmentKind kind = c == '\n'  ? SegmentKind::kNewline
                               : c == ' ' ? SegmentKind::kSpace
                                          : SegmentKind::kWord;
      const FontFace face = kind != SegmentKind::kWord || metrics.MainHasGlyph(c)
                                ? FontFace::kMain
                                : FontFace::kFallback;
      // A malformed byte is drawn as the replacement character, never passed on.
      const std::string_view glyph = c == 0xFFFD && length == 1
                                         ? std::string_view("\xEF\xBF\xBD")
                                         : std::string_view(span.text).substr(i, length);
      // A line break is never joined, so two in a row make two segments and leave an empty line
      // between them.
      const bool joins = !segments.empty() && kind != SegmentKind::kNewline &&
                         segments.back().kind == kind && segments.back().span == &span.style &&
                         segments.back().face == face;
      if (joins)
        segments.back().text.append(glyph);
      else
        segments.push_back({std::string(glyph), kind, &span.style, face});
      i += length;
    }
  }
  return segments;
}

struct LineItem {
  std::size_t segment;
  GlyphStyle style;
  float width;
};

struct Line {
  std::vector<LineItem> items;
  float width = 0;  // up to the end of its last word
};

class Layouter {
 public:
  Layouter(const std::vector<TextSpan>& spans, const TextLayoutRequest& request,
           FontMetrics& metrics)
      : request_(request), metrics_(metrics), segments_(SplitSegments(spans, metrics)) {}

  TextLayout At(int size, int baseSize) {
    // Sizes set by tags shrink along with the label: at size 7 from a base of 14, <size=20> is
    // drawn at 10.
    const float ratio = static_cast<float>(size) / static_cast<float>(std::max(1, baseSize));
    const std::vector<Line> lines = Wrap(static_cast<float>(size), ratio);
    return Place(lines, size);
  }

 private:
  GlyphStyle StyleOf(const Segment& s, float size, float ratio) const {
    return {s.face, s.span->bold, s.span->italic, s.span->size ? *s.span->size * ratio : size};
  }

  // Breaks lines greedily. Spaces are held back until the next word shows whether they stay on the
  // line or vanish at a wrap. There is at least one line, even for empty text.
  std::vector<Line> Wrap(float size, float ratio) {
    std::vector<Line> lines(1);
    std::vector<LineItem> spaces;  // waiting for the next word on this line
    float spacesWidth = 0;
    for (std::size_t i = 0; i < segments_.size();) {
      const Segment& s = segments_[i];
      if (s.kind == SegmentKind::kNewline) {
        lines.emplace_back();  // spaces before a line break are dropped
        spaces.clear();
        spacesWidth = 0;
        ++i;
        continue;
      }
      if (s.kind == SegmentKind::kSpace) {
        const GlyphStyle style = StyleOf(s, size, ratio);
        const float width = metrics_.Advance(style, s.text);
        spaces.push_back({i, style, width});
        spacesWidth += width;
        ++i;
        continue;
      }
      std::vector<LineItem> word;
      float wordWidth = 0;
      // Neighbouring word segments form one word, so a change of style or font in the middle of a
      // word gives no place to break.
      for (; i < segments_.size() && segments_[i].kind == SegmentKind::kWord; ++i) {
        const GlyphStyle style = StyleOf(segments_[i], size, ratio);
        const float width = metrics_.Advance(style, segments_[i].text);
        word.push_back({i, style, width});
        wordWidth += width;
      }
      Line* line = &lines.back();
      // With a box 100 wide, a line of 60, spaces of 5 and a word of 40 make 105, so the word
      // wraps; a word of 35 would stay. A line without items takes the word whatever its width, so
      // an overlong word overflows rather than being split.
      if (!line->items.empty() &&
          line->width + spacesWidth + wordWidth > request_.box.x + kFitTolerance) {
        line = &lines.emplace_back();  // the spaces at the wrap are dropped
      } else {
        line->items.insert(line->items.end(), spaces.begin(), spaces.end());
        line->width += spacesWidth;
      }
      spaces.clear();
      spacesWidth = 0;
      line->items.insert(line->items.end(), word.begin(), word.end());
      line->width += wordWidth;
    }
    // Spaces still waiting here end the text and are dropped, so they do not shift centred or
    // right-aligned lines.
    return lines;
  }

  TextLayout Place(const std::vector<Line>& lines, int size) {
    // Relies on the order of TextAnchor, three columns to a row: kMiddleRight is 5, so column 2
    // and row 1.
    const int index = static_cast<int>(request_.alignment);
    const int column = index % 3, row = index / 3;
    const GlyphStyle base{FontFace::kMain, false, false, static_cast<float>(size)};

    std::vector<LineMetrics> lineMetrics;
    float top = 0, height = 0, widest = 0;
    std::vector<float> tops;
    for (const Line& line : lines) {
      LineMetrics m{};
      for (const LineItem& item : line.items) {
        const LineMetrics im = metrics_.Line(item.style);
        m.ascent = std::max(m.ascent, im.ascent);
        m.height = std::max(m.height, im.height);
      }
      // An empty line has no items to measure, so it takes the height of the label's plain style.
      if (line.items.empty()) m = metrics_.Line(base);
      // Line spacing scales the steps between lines but not the last line's height: two lines of
      // height 16 at spacing 1.5 start at 0 and 24 and are 40 high in all.
      if (!tops.empty()) top += lineMetrics.back().height * request_.lineSpacing;
      tops.push_back(top);
      lineMetrics.push_back(m);
      height = top + m.height;
      widest = std::max(widest, line.width);
    }

    TextLayout layout;
    layout.fontSize = size;
    layout.extent = {widest, height};
    layout.fits =
        widest <= request_.box.x + kFitTolerance && height <= request_.box.y + kFitTolerance;
    // Text taller than the box makes this negative for the lower two rows: middle text then
    // overflows both edges equally, bottom text only the top one.
    const float offsetY = row == 0   ? 0
                          : row == 1 ? (request_.box.y - height) / 2
                                     : request_.box.y - height;
    // A fixed-cell face aligns within the whole cells the box holds.
    float usable = request_.box.x;
    // The tolerance keeps a quotient that rounding left just below a whole number from losing a
    // cell.
    if (const float cell = metrics_.CellWidth(static_cast<float>(size)); cell > 0 && usable >= cell)
      usable = std::floor(usable / cell + kFitTolerance) * cell;
    // With a box of 100 and cells of 8, twelve cells fill 96 and leave a margin of 2 on each side.
    const float margin = (request_.box.x - usable) / 2;
    for (std::size_t l = 0; l < lines.size(); ++l) {
      const Line& line = lines[l];
      const float slack = usable - line.width;
      float x = margin + (column == 0 ? 0 : column == 1 ? slack / 2 : slack);
      const float baseline = offsetY + tops[l] + lineMetrics[l].ascent;
      // Pieces from here on belong to this line; without the mark, text could be joined to the end
      // of the line above.
      const std::size_t lineStart = layout.pieces.size();
      for (const LineItem& item : line.items) {
        const Segment& s = segments_[item.segment];
        PlacedPiece* last = layout.pieces.size() > lineStart ? &layout.pieces.back() : nullptr;
        // Words and spaces of the same look become one piece. Colour is compared separately
        // because GlyphStyle does not hold it.
        if (last && last->style == item.style && last->color == s.span->color) {
          last->text += s.text;
          last->width += item.width;
        } else {
          layout.pieces.push_back({s.text, item.style, s.span->color, x, baseline, item.width});
        }
        x += item.width;
      }
    }
    return layout;
  }

  const TextLayoutRequest& request_;
  FontMetrics& metrics_;
  std::vector<Segment> segments_;
};

}  // namespace

TextLayout LayoutText(const std::vector<TextSpan>& spans, const TextLayoutRequest& request,
                      FontMetrics& metrics) {
  Layouter layouter(spans, request, metrics);
  const int fontSize = std::max(1, request.fontSize);
  if (!request.bestFit) return layouter.At(fontSize, fontSize);

  const int top = std::max(1, std::min(fontSize, request.bestFitMaxSize));
  // Top is at least 1, so the clamp's range is valid, and a minimum above the top is lowered to
  // it.
  const int bottom = std::clamp(request.bestFitMinSize, 1, top);
  TextLayout best = layouter.At(top, top);
  if (best.fits) return best;
  // The largest fitting size below the top; the minimum when none fits.
  int lo = bottom, hi = top - 1;
  std::optional<TextLayout> found;
  // A binary search, which counts on text that fits at one size also fitting at smaller ones. From
  // 10 to 13 it tries 11; if that fits it tries 12, and if 12 fails it ends with 11.
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    // The base stays at top for every attempt, so tagged sizes keep their proportion to the
    // label's size.
    TextLayout attempt = layouter.At(mid, top);
    if (attempt.fits) {
      found = std::move(attempt);
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // If nothing fitted, the text is laid out at the minimum and overflows, with fits left false.
  return found ? std::move(*found) : layouter.At(bottom, top);
}

// The values are matched to the fields of TextLayoutRequest by position, so the two orders must
// change together.
TextLayoutRequest LayoutRequestOf(const Text& text, Vec2 box) noexcept {
  return {box,
          text.fontSize,
          text.bestFit,
          text.bestFitMinSize,
          text.bestFitMaxSize,
          text.alignment,
          text.lineSpacing};
}

}  // namespace briskal
