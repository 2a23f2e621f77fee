/*
 * Turns labels into textures and keeps them by label. Get compares a label's present shape with
 * the stored one and calls Build when they differ; Build picks the fonts, lays out the text and
 * rasterises each placed piece, cell by cell for a fixed-cell font. Get also stamps the entry with
 * the frame number, by which DropUnused later judges its age, so both need the same count. It must
 * start above 0, since 0 marks an entry not yet built.
 */
#include "platform/render/label_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/debug_log.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace briskal {
namespace {

// Labels off screen this long give their textures back.
constexpr std::int64_t kKeepFrames = 600;
constexpr SDL_Color kWhite{255, 255, 255, 255};

// A piece of a fixed-cell face: each glyph centred in a cell `cell` pixels
// wide and cut to it, so that no glyph reaches into its neighbour's cell.
SurfacePtr RenderCells(TTF_Font* font, std::string_view utf8, float cell) {
  const auto cells = static_cast<float>(CountCodepoints(utf8));
  SurfacePtr piece(
      SDL_CreateRGBSurfaceWithFormat(0, std::max(1, static_cast<int>(std::lround(cells * cell))),
                                     TTF_FontHeight(font), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!piece) return nullptr;
  int index = 0;
  for (std::size_t at = 0; at < utf8.size(); ++index) {
    // Takes a lead byte with its continuation bytes, so a two-byte letter is drawn as one glyph in
    // one cell.
    std::size_t end = at + 1;
    while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
    const std::string glyph(utf8.substr(at, end - at));
    at = end;
    const SurfacePtr drawn(TTF_RenderUTF8_Blended(font, glyph.c_str(), kWhite));
    int advance = 0, height = 0;
    // A glyph that cannot be drawn leaves its cell empty; the loop still counts it, so the later
    // ones keep their places.
    if (!drawn || TTF_SizeUTF8(font, glyph.c_str(), &advance, &height) != 0) continue;
    const float left = static_cast<float>(index) * cell;
    // Both edges are rounded, not the width, so the cells meet without gaps. Cells of 10.4 pixels
    // start at 0, 10 and 21 and end at 31, the width of the whole piece.
    SDL_Rect cellRect{
        static_cast<int>(std::lround(left)), 0,
        static_cast<int>(std::lround(left + cell)) - static_cast<int>(std::lround(left)), piece->h};
    // Centred by its advance. A glyph advancing 14 in a cell of 10 starts 2 pixels left of the
    // cell, and the clip cuts off what sticks out.
    SDL_Rect to{static_cast<int>(std::lround(left + (cell - static_cast<float>(advance)) / 2)), 0,
                drawn->w, drawn->h};
    SDL_SetClipRect(piece.get(), &cellRect);
    SDL_SetSurfaceBlendMode(drawn.get(), SDL_BLENDMODE_NONE);  // cells never overlap
    SDL_BlitSurface(drawn.get(), nullptr, piece.get(), &to);
  }
  return piece;
}

// A piece drawn at `widthScale` of its width, filtered once here: a label
// then goes to the output one texel a pixel, where a scaled blended copy
// would be sampled to the nearest texel, stems a pixel thicker or thinner
// by turns.
SurfacePtr Condensed(SurfacePtr wide, float widthScale) {
  if (widthScale == 1) return wide;
  const int width =
      std::max(1, static_cast<int>(std::lround(static_cast<float>(wide->w) * widthScale)));
  // The linear stretch needs both surfaces in the same 32-bit format, so the copy takes that of
  // the source.
  SurfacePtr narrow(SDL_CreateRGBSurfaceWithFormat(0, width, wide->h, 32, wide->format->format));
  if (!narrow || SDL_SoftStretchLinear(wide.get(), nullptr, narrow.get(), nullptr) != 0)
    return nullptr;
  return narrow;
}

}  // namespace

// What Build draws from must be listed here, or a change to it would leave the old glyphs showing.
// The order is that of Shape's fields.
LabelCache::Shape LabelCache::ShapeOf(const Text& t, Vec2 box, float scale) {
  return {t.text,           t.font,      t.richText,    t.bestFit, t.fontSize, t.bestFitMinSize,
          t.bestFitMaxSize, t.alignment, t.lineSpacing, box,       scale};
}

// The reference holds until this label is rebuilt or dropped; adding other labels does not move an
// entry.
const std::vector<LabelPiece>& LabelCache::Get(const Text& text, Vec2 box, float scale,
                                               std::int64_t frame) {
  // A new label at a freed one's address finds the old entry, and the shape comparison then
  // decides whether its pieces still fit.
  Entry& entry = labels_[&text];
  Shape shape = ShapeOf(text, box, scale);
  if (entry.lastFrame == 0 || !(entry.shape == shape)) {
    entry.pieces = Build(text, box, scale);
    entry.shape = std::move(shape);
    ++builds_;
  }
  entry.lastFrame = frame;
  return entry.pieces;
}

void LabelCache::DropUnused(std::int64_t frame) {
  // A label last drawn in frame 100 goes in frame 701 at the earliest.
  std::erase_if(labels_,
                [frame](const auto& item) { return item.second.lastFrame + kKeepFrames < frame; });
}

LabelFonts LabelCache::FontsFor(const std::string& path) {
  // Failures are remembered as well, so the error below is logged once per path.
  if (const auto found = fontFiles_.find(path); found != fontFiles_.end()) return found->second;
  const std::filesystem::path fallback = resources_.FallbackFont();
  // Starts with the fallback in both roles, which an empty or unknown path then keeps.
  LabelFonts fonts{{fallback, std::nullopt, {}}, fallback};
  if (!path.empty()) {
    if (auto files = resources_.FindFont(path)) {
      // The file is opened before it is adopted, so that a broken one does not replace the
      // fallback.
      if (fonts_.Get(files->regular, FontCache::kProbeSize, TTF_STYLE_NORMAL))
        fonts.main = std::move(*files);
      else
        DebugLog::Error("cannot open the font file of \"" + path + "\"; drawn with the fallback");
    }
  }
  return fontFiles_.emplace(path, std::move(fonts)).first->second;
}

std::vector<LabelPiece> LabelCache::Build(const Text& text, Vec2 box, float scale) {
  const LabelFonts fonts = FontsFor(text.font);
  // The metrics keep a reference to `fonts`, which must outlive them.
  SdlFontMetrics metrics(fonts_, fonts, scale);
  const std::vector<TextSpan> spans =
      text.richText ? ParseRichText(text.text) : std::vector<TextSpan>{{text.text, {}}};
  const TextLayout layout = LayoutText(spans, LayoutRequestOf(text, box), metrics);

  const FaceFit& fit = fonts.main.fit;
  std::vector<LabelPiece> pieces;
  for (const PlacedPiece& placed : layout.pieces) {
    TTF_Font* font = metrics.Face(placed.style);
    if (!font) continue;
    // A cell face is drawn into its cells at the glyphs' own width, then
    // condensed with them.
    const float cell = metrics.CellWidth(placed.style.size) * scale / fit.widthScale;
    // With cells of 10 units, scale 2 and a width scale of 0.5, `cell` is 40 pixels; condensing
    // brings it to 20, which is 10 units again.
    SurfacePtr drawn = cell > 0
                           ? RenderCells(font, placed.text, cell)
                           : SurfacePtr(TTF_RenderUTF8_Blended(font, placed.text.c_str(), kWhite));
    const SurfacePtr surface = drawn ? Condensed(std::move(drawn), fit.widthScale) : nullptr;
    // A piece that fails is left out and the rest of the label is still drawn.
    if (!surface) continue;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) continue;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const float ascent = static_cast<float>(TTF_FontAscent(font)) / scale;
    // The baseline is measured down from the top of the box, while y here runs up from its centre.
    // In a box 100 high, a baseline of 20 with an ascent of 16 puts the top at 50 - 4 = 46.
    pieces.push_back({std::move(texture), NextTextureSerial(), -box.x / 2 + placed.x,
                      box.y / 2 - (placed.baseline - ascent),
                      static_cast<float>(surface->w) / scale,
                      static_cast<float>(surface->h) / scale, placed.color});
  }
  return pieces;
}

}  // namespace briskal
