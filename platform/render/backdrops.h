#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "platform/render/draw_item.h"
#include "platform/render/sdl_handles.h"

namespace briskal {

// What a repainted area looks like beneath its first changing item, kept
// while the same area is repainted frame after frame over an unchanged
// ground. When that item only fades, the area is kept as it looks with the
// item at full strength too: drawing the item at any strength is then the
// same as laying that picture over the ground at the item's strength, one
// uniform blend. A glow pulsing over still pictures so costs a copy and a
// cheap blend a frame, not every layer under it and a per-pixel one.
class Backdrops {
 public:
  explicit Backdrops(SDL_Renderer* renderer) noexcept : renderer_(renderer) {}

  // Copies what is kept for exactly this area onto the output, when the
  // items it stands for are among the first `unchanged` of `items`, which
  // have not changed this frame. Returns how many items it stands for: 0
  // when nothing kept fits.
  [[nodiscard]] std::size_t Restore(const SDL_Rect& area, std::size_t unchanged,
                                    const std::vector<DrawItem>& items);
  // Whether to keep the area once the items beneath its first change are
  // drawn: when it was repainted in the last frame too, as it will likely be
  // in the next.
  [[nodiscard]] bool Wanted(const SDL_Rect& area) const;
  // Keeps what the output shows in the area now, with `below` items drawn.
  // With `fading`, the next item only faded this frame: it is drawn at full
  // strength by `draw`, kept so, and the output put back as it was.
  void Keep(const SDL_Rect& area, std::size_t below, const DrawItem* fading,
            const std::function<void(const DrawItem&)>& draw);
  // After a frame that painted `painted`: what is kept of other areas goes.
  void EndFrame(const std::vector<SDL_Rect>& painted);
  void Clear() noexcept;

 private:
  struct Kept {
    SDL_Rect area;
    std::size_t below;
    TexturePtr ground;
    // The item `below` at full strength over the ground, and that item.
    TexturePtr full;
    std::optional<DrawItem> fader;
  };

  [[nodiscard]] TexturePtr Read(const SDL_Rect& area);
  void Put(SDL_Texture* pixels, const SDL_Rect& area, Uint8 alpha);

  SDL_Renderer* renderer_;
  std::vector<Kept> kept_;
  std::vector<SDL_Rect> lastPainted_;
  std::vector<Uint32> scratch_;
};

}  // namespace briskal
