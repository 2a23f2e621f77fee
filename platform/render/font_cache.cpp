/*
 * Opens each font once per size and style, and measures text with it for layout. SdlFontMetrics
 * turns a canvas size into pixels, gets a face from FontCache and divides the pixel results by the
 * scale to answer in canvas units. Face picks between the main font and the fallback for measuring
 * and drawing alike, so the two agree.
 */
#include "platform/render/font_cache.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace briskal {
namespace {

constexpr int kMaxPixelSize = 1024;

}  // namespace

std::size_t CountCodepoints(std::string_view utf8) noexcept {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;  // not a continuation byte
  }));
}

TTF_Font* FontCache::Get(const std::filesystem::path& file, int pixelSize, int ttfStyle) {
  // Clamped before the key is made, so sizes 1024 and 2000 share one entry.
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  auto key = std::make_tuple(file.string(), pixelSize, ttfStyle);
  if (const auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();
  FontPtr font(TTF_OpenFont(file.string().c_str(), pixelSize));
  if (font) TTF_SetFontStyle(font.get(), ttfStyle);
  // A failed open is stored as null too, so the file is not tried again.
  return fonts_.emplace(std::move(key), std::move(font)).first->second.get();
}

TTF_Font* SdlFontMetrics::Face(const GlyphStyle& style) {
  // A size of 20 with a glyph scale of 1 at 1.5 pixels a unit opens the face at 30 pixels.
  const int pixels =
      static_cast<int>(std::lround(style.size * fonts_.main.fit.glyphScale * scale_));
  const bool trueItalic = style.italic && style.face == FontFace::kMain && fonts_.main.italic;
  // A real italic file already slants; the synthetic style would slant it twice.
  const int ttfStyle =
      (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic && !trueItalic ? TTF_STYLE_ITALIC : 0);
  if (style.face == FontFace::kMain) {
    const auto& file = trueItalic ? *fonts_.main.italic : fonts_.main.regular;
    if (TTF_Font* font = cache_.Get(file, pixels, ttfStyle)) return font;
  }
  return cache_.Get(fonts_.fallback, pixels, ttfStyle);
}

bool SdlFontMetrics::MainHasGlyph(char32_t codepoint) {
  TTF_Font* font = cache_.Get(fonts_.main.regular, FontCache::kProbeSize, TTF_STYLE_NORMAL);
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(codepoint));
}

float SdlFontMetrics::Advance(const GlyphStyle& style, std::string_view utf8) {
  // In a fixed-cell font the width follows from the character count alone, so no face is needed.
  if (const float cell = CellWidth(style.size); cell > 0)
    return cell * static_cast<float>(CountCodepoints(utf8));
  TTF_Font* font = Face(style);
  int width = 0, height = 0;
  if (!font || TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, &height) != 0) return 0;
  // 90 pixels at scale 1.5 with a width scale of 0.5 come to 30 units.
  return static_cast<float>(width) / scale_ * fonts_.main.fit.widthScale;
}

LineMetrics SdlFontMetrics::Line(const GlyphStyle& style) {
  TTF_Font* font = Face(style);
  // Without a face the font size stands in for both ascent and line height.
  if (!font) return {style.size, style.size};
  return {static_cast<float>(TTF_FontAscent(font)) / scale_,
          static_cast<float>(TTF_FontLineSkip(font)) / scale_};
}

}  // namespace briskal
