#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/geometry.h"
#include "engine/ui/image_mesh.h"
#include "platform/render/backdrops.h"
#include "platform/render/canvas_view.h"
#include "platform/render/draw_item.h"
#include "platform/render/frame_change.h"
#include "platform/render/label_cache.h"
#include "platform/render/picture_cache.h"
#include "platform/render/sdl_handles.h"
#include "platform/resources.h"

namespace briskal {

class GameObject;
class Scene;

// Draws a scene's canvas onto an SDL renderer's whole output, in proportion,
// letterboxed in black: every active element in child order, later siblings
// over earlier ones, children over their parent.
//
// The output is expected to keep its pixels from one frame to the next (a
// window surface, a software surface): each frame lists what it would draw,
// compares the list with the last frame's and paints again only the areas
// where something changed, so a frame where little moves costs little.
class SceneRenderer {
 public:
  // Pictures rasterised in an earlier run come from `rasters`, when it keeps any.
  SceneRenderer(SDL_Renderer* renderer, Resources& resources, RasterCache rasters = {});

  // Draws one frame; presenting it is the caller's. Returns the output areas
  // painted (pixels); empty when the frame looks exactly like the last.
  const std::vector<SDL_Rect>& Draw(const Scene& scene);
  // The next frame paints everything, for an output that lost its pixels.
  void Invalidate() noexcept { full_ = true; }

  [[nodiscard]] FrameChange lastChange() const noexcept { return change_; }
  // Where the canvas lay on the output in the last frame.
  [[nodiscard]] const CanvasView& view() const noexcept { return view_; }
  // Textures made so far: pictures rasterised plus labels laid out and drawn.
  [[nodiscard]] std::int64_t textureBuilds() const noexcept {
    return pictures_.builds() + labels_.builds();
  }
  [[nodiscard]] std::int64_t labelBuilds() const noexcept { return labels_.builds(); }

 private:
  // An item of this frame whose drawing differs from the last, by index in
  // drawing order, with the pixels of both frames' versions.
  struct Changed {
    std::size_t index;
    SDL_Rect bounds;
  };

  void Collect(const GameObject& object, const Affine2D& canvasFromParent);
  void CollectImage(const GameObject& object, const Affine2D& pixelFromLocal);
  void CollectText(const GameObject& object, const Affine2D& pixelFromLocal);
  void Add(CachedTexture texture, std::vector<ImageQuad> quads, const Affine2D& pixelFromLocal,
           Color color);
  // False when nothing of the masked area is left to draw into.
  [[nodiscard]] bool PushClip(const Affine2D& pixelFromLocal, Vec2 size);

  void FindDamage(const SDL_Rect& output);
  // How many items, in drawing order, come before the first that changed within the area.
  [[nodiscard]] std::size_t UnchangedIn(const SDL_Rect& area) const;
  void Paint(const SDL_Rect& area);
  // Draws what of an item lies within `clip`.
  void Render(const DrawItem& item, const SDL_Rect& clip);
  // A copy from `src` to `dst` drawn only where it meets the output.
  void RenderStretched(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                       SDL_Color color);
  // A scaled copy from `src` to `dst` drawn where it meets `clip`, as copies
  // that come out the same however the clip cuts them.
  void RenderSplit(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst,
                   const SDL_Rect& clip);

  TtfSession ttf_;
  SDL_Renderer* renderer_;
  PictureCache pictures_;
  LabelCache labels_;
  Backdrops backdrops_;
  CanvasView view_;
  SDL_Point outputSize_{0, 0};
  bool full_ = true;
  std::int64_t frame_ = 0;
  std::vector<SDL_Rect> clips_;
  std::vector<DrawItem> items_, previous_;
  std::vector<SDL_Rect> damage_;
  std::vector<Changed> changed_;
  FrameChange change_ = FrameChange::kMotion;
};

}  // namespace briskal
