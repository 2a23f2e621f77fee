#include "platform/render/label_cache.h"

#include "engine/debug_log.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace briskal {
namespace {

// Labels off screen this long give their textures back.
constexpr std::int64_t kKeepFrames = 600;

}  // namespace

LabelCache::Shape LabelCache::ShapeOf(const Text& t, Vec2 box, float scale) {
  return {t.text,           t.font,      t.richText,    t.bestFit, t.fontSize, t.bestFitMinSize,
          t.bestFitMaxSize, t.alignment, t.lineSpacing, box,       scale};
}

const std::vector<LabelPiece>& LabelCache::Get(const Text& text, Vec2 box, float scale,
                                               std::int64_t frame) {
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
  std::erase_if(labels_,
                [frame](const auto& item) { return item.second.lastFrame + kKeepFrames < frame; });
}

LabelFonts LabelCache::FontsFor(const std::string& path) {
  if (const auto found = fontFiles_.find(path); found != fontFiles_.end()) return found->second;
  const std::filesystem::path fallback = resources_.FallbackFont();
  LabelFonts fonts{{fallback, std::nullopt}, fallback};
  if (!path.empty()) {
    if (auto files = resources_.FindFont(path)) {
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
  SdlFontMetrics metrics(fonts_, fonts, scale);
  const std::vector<TextSpan> spans =
      text.richText ? ParseRichText(text.text) : std::vector<TextSpan>{{text.text, {}}};
  const TextLayout layout = LayoutText(spans, LayoutRequestOf(text, box), metrics);

  std::vector<LabelPiece> pieces;
  constexpr SDL_Color kWhite{255, 255, 255, 255};
  for (const PlacedPiece& placed : layout.pieces) {
    TTF_Font* font = metrics.Face(placed.style);
    if (!font) continue;
    const SurfacePtr surface(TTF_RenderUTF8_Blended(font, placed.text.c_str(), kWhite));
    if (!surface) continue;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) continue;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const float ascent = static_cast<float>(TTF_FontAscent(font)) / scale;
    pieces.push_back({std::move(texture), NextTextureSerial(), -box.x / 2 + placed.x,
                      box.y / 2 - (placed.baseline - ascent),
                      static_cast<float>(surface->w) / scale * fonts.main.widthScale,
                      static_cast<float>(surface->h) / scale, placed.color});
  }
  return pieces;
}

}  // namespace briskal
