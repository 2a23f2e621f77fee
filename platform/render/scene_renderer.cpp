#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "engine/ui/view_fill.h"

namespace briskal {
namespace {

// Beyond this many separate areas a frame paints their common bounds instead.
constexpr std::size_t kMaxAreas = 8;
// Pixel positions are held within this distance of the origin, far beyond any
// output: SDL's rectangle arithmetic overflows int long before a float runs
// out, and writes outside the pixels when it does.
constexpr float kPixelLimit = 1 << 20;
// SDL 2.26's software triangles square their extent in int: a triangle wider
// or taller than about 23000 pixels draws nothing. Corners are held closer.
constexpr float kCornerLimit = 8192;

SDL_Color ToSdl(Color c) {
  const auto channel = [](float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Affine2D Shifted(const Affine2D& m, Vec2 offset) {
  return m * Affine2D{1, 0, 0, 1, offset.x, offset.y};
}

// The four copies an outline draws behind its element.
std::array<Vec2, 4> OutlineOffsets(Vec2 d) {
  return {Vec2{d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, d.y}, Vec2{-d.x, -d.y}};
}

template <class T>
const T* Enabled(const GameObject& object) {
  const T* component = object.GetComponent<T>();
  return component && component->enabled() ? component : nullptr;
}

float Held(float pixel) {
  return std::clamp(pixel, -kPixelLimit, kPixelLimit);
}

int Round(float pixel) {
  return static_cast<int>(std::lround(Held(pixel)));
}

bool Empty(const SDL_Rect& r) {
  return r.w <= 0 || r.h <= 0;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out{0, 0, 0, 0};
  SDL_IntersectRect(&a, &b, &out);
  return out;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect out;
  SDL_UnionRect(&a, &b, &out);
  return out;
}

// The pixel bounds of quads under a transform, a pixel wider for rounding.
SDL_Rect BoundsOf(const std::vector<ImageQuad>& quads, const Affine2D& m) {
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (const ImageQuad& q : quads)
    for (Vec2 corner : {Vec2{q.x0, q.y0}, Vec2{q.x1, q.y0}, Vec2{q.x1, q.y1}, Vec2{q.x0, q.y1}}) {
      const Vec2 p = m.Apply(corner);
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  if (!(minX <= maxX && minY <= maxY)) return {0, 0, 0, 0};
  const int left = static_cast<int>(std::floor(Held(minX))) - 1;
  const int top = static_cast<int>(std::floor(Held(minY))) - 1;
  return {left, top, static_cast<int>(std::ceil(Held(maxX))) + 1 - left,
          static_cast<int>(std::ceil(Held(maxY))) + 1 - top};
}

// A quad's corners (in order round it) as two triangles, one per call: within
// one call SDL 2.26's software renderer looks at triangles in pairs, draws a
// pair that forms an upright rectangle as a copy that loses the turn, and
// drops the first of a pair that does not.
constexpr int kQuadTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};

// One axis of PlanCopy: [dst, dst + dstLength) cut to [0, outputLength)
// along texel edges, and the source with it. False when nothing is left.
bool CutAxis(int& src, int& srcLength, int& dst, int& dstLength, int outputLength) {
  if (dst >= 0 && dst + dstLength <= outputLength) return true;
  const double perTexel = static_cast<double>(dstLength) / srcLength;
  const int first = std::max(0, static_cast<int>(std::floor(-dst / perTexel)));
  const int end = std::min(srcLength, static_cast<int>(std::ceil((outputLength - dst) / perTexel)));
  if (end <= first) return false;
  const int cutDst = dst + static_cast<int>(std::lround(first * perTexel));
  const int cutEnd = dst + static_cast<int>(std::lround(end * perTexel));
  src += first;
  srcLength = end - first;
  dst = cutDst;
  dstLength = cutEnd - cutDst;
  return dstLength > 0;
}

enum class Cut { kNothingLeft, kCopy, kStretched, kSplit };

// SDL's software renderer scales a copy that reaches outside its output
// into a scratch surface of the copy's whole size first: for an element far
// larger than the output, more memory than there is. So a copy is cut to the
// output along texel edges, which keeps what shows in place and leaves an
// overhang of less than a texel. Where a texel spans more than this many
// pixels, that overhang would be large itself, and the copy is drawn as
// triangles cut exactly instead.
constexpr double kMaxCutTexel = 64;

// A scaled copy on the output is drawn in spans along each axis (see
// AxisSpans), which come out the same however the clip cuts them: SDL cuts a
// scaled copy at the clip by rounding its source to whole texels, so a
// repainted area beside it saw it drawn otherwise than the rest of it, or
// not at all where the clip passed through less than half a texel.
Cut PlanCopy(SDL_Rect& src, SDL_Rect& dst, SDL_Point output, const SDL_Rect& clip) {
  const SDL_Rect onOutput = Intersection(dst, {0, 0, output.x, output.y});
  const bool scaled = dst.w != src.w || dst.h != src.h;
  if (SameRect(onOutput, dst)) return scaled ? Cut::kSplit : Cut::kCopy;
  if (scaled && !SameRect(Intersection(onOutput, clip), onOutput)) return Cut::kSplit;
  if (dst.w > kMaxCutTexel * src.w || dst.h > kMaxCutTexel * src.h) return Cut::kStretched;
  return CutAxis(src.x, src.w, dst.x, dst.w, output.x) &&
                 CutAxis(src.y, src.h, dst.y, dst.h, output.y)
             ? Cut::kCopy
             : Cut::kNothingLeft;
}

// A stretch of source texels and the pixels they are drawn on, along one axis.
struct Span {
  int src, srcLength, dst, dstLength;
};

// One axis of a scaled copy, cut to the pixels [from, to). A pixel more or
// fewer than texels, as rounding an element's two edges leaves them, is
// drawn one texel a pixel with the middle texel twice or left out, as SDL
// scales it, but in copies it need not round. Otherwise the whole texels
// within the cut are drawn as SDL would, and the part of a texel at either
// end as that one texel over the part, so no copy reaches past the cut for
// SDL to round. Returns how many of `spans` it fills, at most three.
int AxisSpans(int src, int srcLength, int dst, int dstLength, int from, int to, Span spans[3]) {
  if (std::abs(dstLength - srcLength) == 1) {
    const int middle = srcLength / 2;
    const int after = dstLength > srcLength ? 2 : 0;  // pixels the middle texel takes
    int n = 0;
    if (middle > 0) spans[n++] = {src, middle, dst, middle};
    if (after > 0) spans[n++] = {src + middle, 1, dst + middle, after};
    const int rest = srcLength - middle - 1;
    if (rest > 0) spans[n++] = {src + middle + 1, rest, dst + middle + after, rest};
    return n;
  }
  from = std::max(from, dst);
  to = std::min(to, dst + dstLength);
  if (to <= from) return 0;
  const double perTexel = static_cast<double>(dstLength) / srcLength;
  const auto edge = [&](int texel) {
    return dst + static_cast<int>(std::lround(texel * perTexel));
  };
  const auto texelAt = [&](int pixel) {
    int t = std::clamp(static_cast<int>((pixel - dst) / perTexel), 0, srcLength - 1);
    while (t > 0 && edge(t) > pixel) --t;
    while (t + 1 < srcLength && edge(t + 1) <= pixel) ++t;
    return t;
  };
  const int first = texelAt(from), last = texelAt(to - 1);
  if (first == last) {
    spans[0] = {src + first, 1, from, to - from};
    return 1;
  }
  int n = 0, wholeFrom = first, wholeTo = last + 1;
  if (from > edge(first)) {
    spans[n++] = {src + first, 1, from, edge(first + 1) - from};
    ++wholeFrom;
  }
  const bool tail = to < edge(last + 1);
  if (tail) --wholeTo;
  if (wholeTo > wholeFrom)
    spans[n++] = {src + wholeFrom, wholeTo - wholeFrom, edge(wholeFrom),
                  edge(wholeTo) - edge(wholeFrom)};
  if (tail) spans[n++] = {src + last, 1, edge(last), to - edge(last)};
  return n;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Resources& resources, RasterCache rasters)
    : renderer_(renderer),
      pictures_(renderer, resources, std::move(rasters)),
      labels_(renderer, resources),
      backdrops_(renderer) {}

const std::vector<SDL_Rect>& SceneRenderer::Draw(const Scene& scene) {
  ++frame_;
  SDL_Point size{0, 0};
  SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
  if (size.x != outputSize_.x || size.y != outputSize_.y) full_ = true;
  outputSize_ = size;
  view_ = CanvasView::Fit(scene.camera(), size.x, size.y);

  // Nothing outside the visible canvas shows: the bars stay black.
  clips_.assign(1, SDL_Rect{Round(view_.left), Round(view_.top), Round(view_.width * view_.scale),
                            Round(view_.height * view_.scale)});
  items_.clear();
  for (const auto& child : scene.root().children()) Collect(*child, Affine2D{});

  FindDamage({0, 0, size.x, size.y});
  if (full_) backdrops_.Clear();
  for (const SDL_Rect& area : damage_) Paint(area);
  SDL_RenderSetClipRect(renderer_, nullptr);
  backdrops_.EndFrame(damage_);

  std::swap(items_, previous_);
  full_ = false;
  labels_.DropUnused(frame_);
  pictures_.DropUnused();
  return damage_;
}

void SceneRenderer::Collect(const GameObject& object, const Affine2D& canvasFromParent) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  const Affine2D canvasFromLocal = canvasFromParent * object.DrawnTransform();
  const Affine2D pixelFromLocal = view_.PixelFromCanvas() * canvasFromLocal;
  const Mask* mask = Enabled<Mask>(object);
  // A background that fills the view draws in the margins beside the canvas too.
  const bool fill = Enabled<ViewFill>(object) != nullptr;
  if (fill) clips_.push_back({0, 0, outputSize_.x, outputSize_.y});
  if (!mask || mask->showMaskGraphic) CollectImage(object, pixelFromLocal);
  if (fill) clips_.pop_back();
  CollectText(object, pixelFromLocal);
  if (mask && !PushClip(pixelFromLocal, object.size)) return;
  const auto& children = object.children();
  for (std::size_t i = 0; i < children.size(); ++i) Collect(*children[i], canvasFromLocal);
  if (mask) clips_.pop_back();
}

void SceneRenderer::CollectImage(const GameObject& object, const Affine2D& pixelFromLocal) {
  const Image* image = Enabled<Image>(object);
  if (!image) return;
  const Sprite* sprite = image->activeSprite().get();
  // A simple image shows its whole picture over its rectangle.
  const Vec2 shown = image->type == ImageType::kSimple
                         ? Vec2{object.size.x * std::hypot(pixelFromLocal.a, pixelFromLocal.b),
                                object.size.y * std::hypot(pixelFromLocal.c, pixelFromLocal.d)}
                         : Vec2{};
  const CachedTexture texture =
      sprite ? pictures_.Get(*sprite, view_.scale, shown) : CachedTexture{};
  auto quads = BuildImageMesh(texture.texture ? sprite : nullptr, image->type, object.size,
                              image->fillAmount);
  const Color color = image->drawColor();
  if (const Outline* outline = Enabled<Outline>(object)) {
    Color shade = outline->effectColor;
    shade.a *= color.a;
    for (Vec2 offset : OutlineOffsets(outline->effectDistance))
      Add(texture, quads, Shifted(pixelFromLocal, offset), shade);
  }
  Add(texture, std::move(quads), pixelFromLocal, color);
}

void SceneRenderer::CollectText(const GameObject& object, const Affine2D& pixelFromLocal) {
  const Text* text = Enabled<Text>(object);
  if (!text) return;
  const auto& pieces = labels_.Get(*text, object.size, view_.scale, frame_);
  const auto own = [&](const LabelPiece& piece) {
    if (!piece.color) return text->color;
    return Color{piece.color->r, piece.color->g, piece.color->b, piece.color->a * text->color.a};
  };
  const auto add = [&](const LabelPiece& piece, const Affine2D& m, Color color) {
    const ImageQuad quad{
        piece.left, piece.top - piece.height, piece.left + piece.width, piece.top, 0, 0, 1, 1};
    Add({piece.texture.get(), piece.serial, false}, {quad}, m, color);
  };
  if (const Outline* outline = Enabled<Outline>(object)) {
    for (Vec2 offset : OutlineOffsets(outline->effectDistance))
      for (const LabelPiece& piece : pieces) {
        Color shade = outline->effectColor;
        shade.a *= own(piece).a;
        add(piece, Shifted(pixelFromLocal, offset), shade);
      }
  }
  for (const LabelPiece& piece : pieces) add(piece, pixelFromLocal, own(piece));
}

void SceneRenderer::Add(CachedTexture texture, std::vector<ImageQuad> quads,
                        const Affine2D& pixelFromLocal, Color color) {
  if (quads.empty()) return;
  DrawItem& item = items_.emplace_back();
  item.texture = texture;
  item.pixelFromLocal = pixelFromLocal;
  item.color = ToSdl(color);
  item.clip = clips_.back();
  // An invisible element stays listed, drawing nothing, so that fading in
  // and out repaints only where it is.
  item.bounds = item.color.a == 0 ? SDL_Rect{0, 0, 0, 0}
                                  : Intersection(BoundsOf(quads, pixelFromLocal), item.clip);
  item.quads = std::move(quads);
}

bool SceneRenderer::PushClip(const Affine2D& m, Vec2 size) {
  // A rotated mask clips to its bounding box: the game's masks stand upright.
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (Vec2 corner : {Vec2{-size.x / 2, -size.y / 2}, Vec2{size.x / 2, -size.y / 2},
                      Vec2{size.x / 2, size.y / 2}, Vec2{-size.x / 2, size.y / 2}}) {
    const Vec2 p = m.Apply(corner);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  const SDL_Rect own{Round(minX), Round(minY), Round(maxX) - Round(minX),
                     Round(maxY) - Round(minY)};
  const SDL_Rect clip = Intersection(own, clips_.back());
  if (Empty(clip)) return false;
  clips_.push_back(clip);
  return true;
}

void SceneRenderer::FindDamage(const SDL_Rect& output) {
  damage_.clear();
  changed_.clear();
  if (full_) {
    damage_.push_back(output);
    change_ = FrameChange::kMotion;
    return;
  }
  change_ = FrameChange::kNone;
  const auto mark = [&](std::size_t i, const DrawItem* now, const DrawItem* before) {
    SDL_Rect bounds{0, 0, 0, 0};
    for (const DrawItem* item : {now, before})
      if (item && !Empty(item->bounds))
        bounds = Empty(bounds) ? item->bounds : Union(bounds, item->bounds);
    if (Empty(bounds)) return;
    changed_.push_back({i, bounds});
    if (change_ != FrameChange::kMotion)
      change_ =
          now && before && SameButAlpha(*now, *before) ? FrameChange::kFade : FrameChange::kMotion;
  };
  const std::size_t common = std::min(items_.size(), previous_.size());
  for (std::size_t i = 0; i < common; ++i)
    if (!SameDrawing(items_[i], previous_[i])) mark(i, &items_[i], &previous_[i]);
  for (std::size_t i = common; i < items_.size(); ++i) mark(i, &items_[i], nullptr);
  for (std::size_t i = common; i < previous_.size(); ++i) mark(i, nullptr, &previous_[i]);

  // Overlapping areas become one, so no pixel is painted twice.
  for (const Changed& change : changed_) {
    SDL_Rect grown = change.bounds;
    for (bool merged = true; merged;) {
      merged = false;
      for (std::size_t i = 0; i < damage_.size(); ++i)
        if (SDL_HasIntersection(&damage_[i], &grown)) {
          grown = Union(grown, damage_[i]);
          damage_.erase(damage_.begin() + static_cast<std::ptrdiff_t>(i));
          merged = true;
          break;
        }
    }
    damage_.push_back(grown);
  }
  if (damage_.size() > kMaxAreas) {
    SDL_Rect all = damage_.front();
    for (const SDL_Rect& r : damage_) all = Union(all, r);
    damage_.assign(1, all);
  }
}

std::size_t SceneRenderer::UnchangedIn(const SDL_Rect& area) const {
  if (full_) return 0;
  std::size_t first = items_.size();
  for (const Changed& change : changed_)
    if (SDL_HasIntersection(&change.bounds, &area)) first = std::min(first, change.index);
  return first;
}

void SceneRenderer::Paint(const SDL_Rect& area) {
  const std::size_t unchanged = UnchangedIn(area);
  const std::size_t from = backdrops_.Restore(area, unchanged, items_);
  if (from == 0) {
    SDL_RenderSetClipRect(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderFillRect(renderer_, &area);
  }
  const auto draw = [&](const DrawItem& item) {
    const SDL_Rect clip = Intersection(item.bounds, area);
    if (Empty(clip)) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    Render(item, clip);
  };
  bool keep = from == 0 && unchanged > 0 && backdrops_.Wanted(area);
  for (std::size_t i = from; i < items_.size(); ++i) {
    if (keep && i == unchanged) {
      const bool fading = i < previous_.size() && SameButAlpha(items_[i], previous_[i]);
      backdrops_.Keep(area, i, fading ? &items_[i] : nullptr, draw);
      keep = false;
    }
    draw(items_[i]);
  }
}

void SceneRenderer::Render(const DrawItem& item, const SDL_Rect& clip) {
  const SDL_Color c = item.color;
  const Affine2D& m = item.pixelFromLocal;
  SDL_Texture* texture = item.texture.texture;
  int tw = 0, th = 0;
  if (texture) {
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // Opaque pictures are copied, far cheaper than blended.
    SDL_SetTextureBlendMode(
        texture, item.texture.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  }

  // Unrotated and unmirrored: whole-pixel copies, edges rounded alike so
  // neighbouring tiles and slices meet without seams.
  if (m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) {
    for (const ImageQuad& q : item.quads) {
      const int left = Round(m.a * q.x0 + m.tx), right = Round(m.a * q.x1 + m.tx);
      const int top = Round(m.d * q.y1 + m.ty), bottom = Round(m.d * q.y0 + m.ty);
      SDL_Rect dst{left, top, right - left, bottom - top};
      // Most tiles of a tiled picture lie outside a small repainted area.
      if (!SDL_HasIntersection(&dst, &clip)) continue;
      if (!texture) {
        SDL_RenderFillRect(renderer_, &dst);
        continue;
      }
      const int u0 = Round(q.u0 * static_cast<float>(tw));
      const int v0 = Round(q.v0 * static_cast<float>(th));
      SDL_Rect src{u0, v0, std::max(1, Round(q.u1 * static_cast<float>(tw)) - u0),
                   std::max(1, Round(q.v1 * static_cast<float>(th)) - v0)};
      switch (PlanCopy(src, dst, outputSize_, clip)) {
        case Cut::kCopy:
          SDL_RenderCopy(renderer_, texture, &src, &dst);
          break;
        case Cut::kStretched:
          RenderStretched(texture, src, dst, c);
          break;
        case Cut::kSplit:
          RenderSplit(texture, src, dst, clip);
          break;
        case Cut::kNothingLeft:
          break;
      }
    }
    return;
  }

  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // edges are blended
  for (const ImageQuad& q : item.quads) {
    const auto corner = [&](float x, float y, float u, float v) {
      const Vec2 p = m.Apply({x, y});
      return SDL_Vertex{{std::clamp(p.x, -kCornerLimit, kCornerLimit),
                         std::clamp(p.y, -kCornerLimit, kCornerLimit)},
                        c,
                        {u, v}};
    };
    const SDL_Vertex corners[4] = {corner(q.x0, q.y0, q.u0, q.v1), corner(q.x1, q.y0, q.u1, q.v1),
                                   corner(q.x1, q.y1, q.u1, q.v0), corner(q.x0, q.y1, q.u0, q.v0)};
    for (const auto& triangle : kQuadTriangles)
      SDL_RenderGeometry(renderer_, texture, corners, 4, triangle, 3);
  }
}

void SceneRenderer::RenderSplit(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                                const SDL_Rect& clip) {
  Span columns[3], rows[3];
  const int across = AxisSpans(src.x, src.w, dst.x, dst.w, clip.x, clip.x + clip.w, columns);
  const int down = AxisSpans(src.y, src.h, dst.y, dst.h, clip.y, clip.y + clip.h, rows);
  for (int i = 0; i < down; ++i)
    for (int j = 0; j < across; ++j) {
      const Span& x = columns[j];
      const Span& y = rows[i];
      const SDL_Rect from{x.src, y.src, x.srcLength, y.srcLength};
      const SDL_Rect to{x.dst, y.dst, x.dstLength, y.dstLength};
      SDL_RenderCopy(renderer_, texture, &from, &to);
    }
}

void SceneRenderer::RenderStretched(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                                    SDL_Color color) {
  const SDL_Rect shown = Intersection(dst, {0, 0, outputSize_.x, outputSize_.y});
  if (Empty(shown)) return;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  const auto u = [&](int x) {
    return static_cast<float>((src.x + static_cast<double>(x - dst.x) * src.w / dst.w) / tw);
  };
  const auto v = [&](int y) {
    return static_cast<float>((src.y + static_cast<double>(y - dst.y) * src.h / dst.h) / th);
  };
  const int left = shown.x, top = shown.y, right = shown.x + shown.w, bottom = shown.y + shown.h;
  const auto corner = [&](int x, int y) {
    return SDL_Vertex{{static_cast<float>(x), static_cast<float>(y)}, color, {u(x), v(y)}};
  };
  const SDL_Vertex corners[4] = {corner(left, top), corner(right, top), corner(right, bottom),
                                 corner(left, bottom)};
  for (const auto& triangle : kQuadTriangles)
    SDL_RenderGeometry(renderer_, texture, corners, 4, triangle, 3);
}

}  // namespace briskal
