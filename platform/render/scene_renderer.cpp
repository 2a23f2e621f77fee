#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/image_mesh.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"

namespace briskal {
namespace {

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

int Round(float v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Resources& resources)
    : renderer_(renderer), pictures_(renderer, resources), labels_(renderer, resources) {}

void SceneRenderer::Draw(const Scene& scene) {
  ++frame_;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  view_ = CanvasView::Fit(scene.camera(), width, height);

  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  // Nothing outside the visible canvas shows: the bars stay black.
  clips_.assign(1, SDL_Rect{Round(view_.left), Round(view_.top), Round(view_.width * view_.scale),
                            Round(view_.height * view_.scale)});
  ApplyClip();
  for (const auto& child : scene.root().children()) DrawTree(*child, Affine2D{});
  SDL_RenderSetClipRect(renderer_, nullptr);

  labels_.DropUnused(frame_);
  pictures_.DropUnused();
}

void SceneRenderer::DrawTree(const GameObject& object, const Affine2D& canvasFromParent) {
  if (!object.activeSelf() || object.isDestroyed()) return;
  const Affine2D canvasFromLocal = canvasFromParent * object.LocalTransform();
  const Affine2D pixelFromLocal = view_.PixelFromCanvas() * canvasFromLocal;
  const Mask* mask = Enabled<Mask>(object);
  if (!mask || mask->showMaskGraphic) DrawImage(object, pixelFromLocal);
  DrawText(object, pixelFromLocal);
  if (mask && !PushClip(pixelFromLocal, object.size)) return;
  const auto& children = object.children();
  for (std::size_t i = 0; i < children.size(); ++i) DrawTree(*children[i], canvasFromLocal);
  if (mask) PopClip();
}

void SceneRenderer::DrawImage(const GameObject& object, const Affine2D& pixelFromLocal) {
  const Image* image = Enabled<Image>(object);
  if (!image) return;
  const Sprite* sprite = image->activeSprite().get();
  SDL_Texture* texture = sprite ? pictures_.Get(*sprite, view_.scale) : nullptr;
  const auto quads =
      BuildImageMesh(texture ? sprite : nullptr, image->type, object.size, image->fillAmount);
  const Color color = image->drawColor();
  if (const Outline* outline = Enabled<Outline>(object)) {
    Color shade = outline->effectColor;
    shade.a *= color.a;
    for (Vec2 offset : OutlineOffsets(outline->effectDistance))
      DrawQuads(texture, quads, Shifted(pixelFromLocal, offset), shade);
  }
  DrawQuads(texture, quads, pixelFromLocal, color);
}

void SceneRenderer::DrawText(const GameObject& object, const Affine2D& pixelFromLocal) {
  const Text* text = Enabled<Text>(object);
  if (!text) return;
  const auto& pieces = labels_.Get(*text, object.size, view_.scale, frame_);
  const auto draw = [&](const Affine2D& m, const auto& colorOf) {
    for (const LabelPiece& piece : pieces) {
      const ImageQuad quad{
          piece.left, piece.top - piece.height, piece.left + piece.width, piece.top, 0, 0, 1, 1};
      DrawQuads(piece.texture.get(), {quad}, m, colorOf(piece));
    }
  };
  const auto own = [&](const LabelPiece& piece) {
    if (!piece.color) return text->color;
    return Color{piece.color->r, piece.color->g, piece.color->b, piece.color->a * text->color.a};
  };
  if (const Outline* outline = Enabled<Outline>(object)) {
    for (Vec2 offset : OutlineOffsets(outline->effectDistance))
      draw(Shifted(pixelFromLocal, offset), [&](const LabelPiece& piece) {
        Color shade = outline->effectColor;
        shade.a *= own(piece).a;
        return shade;
      });
  }
  draw(pixelFromLocal, own);
}

void SceneRenderer::DrawQuads(SDL_Texture* texture, const std::vector<ImageQuad>& quads,
                              const Affine2D& m, Color color) {
  if (quads.empty() || color.a <= 0) return;
  const SDL_Color c = ToSdl(color);
  int tw = 0, th = 0;
  if (texture) {
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  }

  // Unrotated and unmirrored: whole-pixel copies, edges rounded alike so
  // neighbouring tiles and slices meet without seams.
  if (m.b == 0 && m.c == 0 && m.a > 0 && m.d < 0) {
    for (const ImageQuad& q : quads) {
      const int left = Round(m.a * q.x0 + m.tx), right = Round(m.a * q.x1 + m.tx);
      const int top = Round(m.d * q.y1 + m.ty), bottom = Round(m.d * q.y0 + m.ty);
      if (right <= left || bottom <= top) continue;
      const SDL_Rect dst{left, top, right - left, bottom - top};
      if (!texture) {
        SDL_RenderFillRect(renderer_, &dst);
        continue;
      }
      const int u0 = Round(q.u0 * tw), v0 = Round(q.v0 * th);
      const SDL_Rect src{u0, v0, std::max(1, Round(q.u1 * tw) - u0),
                         std::max(1, Round(q.v1 * th) - v0)};
      SDL_RenderCopy(renderer_, texture, &src, &dst);
    }
    return;
  }

  // Each quad as a fan of four triangles around its centre: SDL's software
  // renderer turns a two-triangle rectangle into a copy that loses a quarter turn.
  vertices_.clear();
  indices_.clear();
  for (const ImageQuad& q : quads) {
    const int first = static_cast<int>(vertices_.size());
    const auto corner = [&](float x, float y, float u, float v) {
      const Vec2 p = m.Apply({x, y});
      vertices_.push_back({{p.x, p.y}, c, {u, v}});
    };
    corner((q.x0 + q.x1) / 2, (q.y0 + q.y1) / 2, (q.u0 + q.u1) / 2, (q.v0 + q.v1) / 2);
    corner(q.x0, q.y0, q.u0, q.v1);
    corner(q.x1, q.y0, q.u1, q.v1);
    corner(q.x1, q.y1, q.u1, q.v0);
    corner(q.x0, q.y1, q.u0, q.v0);
    for (int k : {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}) indices_.push_back(first + k);
  }
  SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                     indices_.data(), static_cast<int>(indices_.size()));
}

bool SceneRenderer::PushClip(const Affine2D& m, Vec2 size) {
  float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
  for (Vec2 corner : {Vec2{-size.x / 2, -size.y / 2}, Vec2{size.x / 2, -size.y / 2},
                      Vec2{size.x / 2, size.y / 2}, Vec2{-size.x / 2, size.y / 2}}) {
    const Vec2 p = m.Apply(corner);
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // A rotated mask clips to its bounding box: the game's masks stand upright.
  const SDL_Rect own{Round(minX), Round(minY), Round(maxX) - Round(minX),
                     Round(maxY) - Round(minY)};
  SDL_Rect clip;
  if (!SDL_IntersectRect(&own, &clips_.back(), &clip)) return false;
  clips_.push_back(clip);
  ApplyClip();
  return true;
}

void SceneRenderer::PopClip() {
  clips_.pop_back();
  ApplyClip();
}

void SceneRenderer::ApplyClip() {
  SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace briskal
