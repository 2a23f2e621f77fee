#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/geometry.h"
#include "engine/ui/text.h"
#include "platform/render/cached_texture.h"
#include "platform/render/font_cache.h"
#include "platform/render/sdl_handles.h"
#include "platform/resources.h"

namespace briskal {

// A drawn piece of a label: white glyphs, coloured when drawn, placed in the
// label's local space (centre of the box at the origin, y up).
struct LabelPiece {
  TexturePtr texture;
  std::uint64_t serial = 0;  // as CachedTexture's
  float left = 0, top = 0, width = 0, height = 0;
  std::optional<Color> color;  // from a colour tag; otherwise the label's
};

// The laid-out, rasterised pieces of each label, rebuilt only when something
// that shapes the glyphs changes: text, font, size settings, alignment, line
// spacing, box or output scale. Colour and position never rebuild.
class LabelCache {
 public:
  LabelCache(SDL_Renderer* renderer, Resources& resources) noexcept
      : renderer_(renderer), resources_(resources) {}

  [[nodiscard]] const std::vector<LabelPiece>& Get(const Text& text, Vec2 box, float scale,
                                                   std::int64_t frame);
  // Frees the labels not drawn for a while (destroyed, or on a hidden screen).
  void DropUnused(std::int64_t frame);
  [[nodiscard]] std::int64_t builds() const noexcept { return builds_; }

 private:
  struct Shape {
    std::string text, font;
    bool richText, bestFit;
    int fontSize, bestFitMinSize, bestFitMaxSize;
    TextAnchor alignment;
    float lineSpacing;
    Vec2 box;
    float scale;
    friend bool operator==(const Shape&, const Shape&) = default;
  };
  struct Entry {
    Shape shape;
    std::vector<LabelPiece> pieces;
    std::int64_t lastFrame = 0;
  };

  [[nodiscard]] static Shape ShapeOf(const Text& text, Vec2 box, float scale);
  [[nodiscard]] std::vector<LabelPiece> Build(const Text& text, Vec2 box, float scale);
  [[nodiscard]] LabelFonts FontsFor(const std::string& path);

  SDL_Renderer* renderer_;
  Resources& resources_;
  FontCache fonts_;
  // Keyed by address only to find the entry again; never dereferenced.
  std::unordered_map<const Text*, Entry> labels_;
  std::unordered_map<std::string, LabelFonts> fontFiles_;
  std::int64_t builds_ = 0;
};

}  // namespace briskal
