#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "platform/render/canvas_view.h"
#include "platform/render/label_cache.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sdl_handles.h"
#include "platform/resources.h"

namespace briskal {

class GameObject;
class Scene;
struct ImageQuad;

// Draws a scene's canvas onto an SDL renderer's whole output, in proportion,
// letterboxed in black: every active element in child order, later siblings
// over earlier ones, children over their parent.
class SceneRenderer {
 public:
  SceneRenderer(SDL_Renderer* renderer, Resources& resources);

  // Draws one frame; presenting it is the caller's.
  void Draw(const Scene& scene);

  // Where the canvas lay on the output in the last frame.
  [[nodiscard]] const CanvasView& view() const noexcept { return view_; }
  // Textures made so far: pictures rasterised plus labels laid out and drawn.
  [[nodiscard]] std::int64_t textureBuilds() const noexcept {
    return pictures_.builds() + labels_.builds();
  }
  [[nodiscard]] std::int64_t labelBuilds() const noexcept { return labels_.builds(); }

 private:
  void DrawTree(const GameObject& object, const Affine2D& canvasFromParent);
  void DrawImage(const GameObject& object, const Affine2D& pixelFromLocal);
  void DrawText(const GameObject& object, const Affine2D& pixelFromLocal);
  // Draws quads of `texture` (null: plain colour) under the transform.
  void DrawQuads(SDL_Texture* texture, const std::vector<ImageQuad>& quads,
                 const Affine2D& pixelFromLocal, Color color);
  // False when nothing of the masked area is left to draw into.
  [[nodiscard]] bool PushClip(const Affine2D& pixelFromLocal, Vec2 size);
  void PopClip();
  void ApplyClip();

  TtfSession ttf_;
  SDL_Renderer* renderer_;
  PictureCache pictures_;
  LabelCache labels_;
  CanvasView view_;
  std::int64_t frame_ = 0;
  std::vector<SDL_Rect> clips_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace briskal
