/*
 * Spares redrawing what lies under a changing item. Keep reads an area's pixels back from the
 * output into a texture once the steady items are drawn; in a later frame Restore copies them out
 * again and returns how many items the caller may skip. EndFrame records the areas just painted,
 * which Wanted consults in the next frame, and drops what was kept of others.
 */
#include "platform/render/backdrops.h"

#include <algorithm>

namespace briskal {
namespace {

// Without an alpha channel, a copy laid over at a uniform strength takes
// SDL's quick blend.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;

}  // namespace

std::size_t Backdrops::Restore(const SDL_Rect& area, std::size_t unchanged,
                               const std::vector<DrawItem>& items) {
  const auto kept = std::find_if(kept_.begin(), kept_.end(),
                                 [&](const Kept& k) { return SameRect(k.area, area); });
  if (kept == kept_.end()) return 0;
  // The picture holds items 0 to below - 1, so a change under `below` spoils it: with below 5 and
  // unchanged 3, item 3 may differ.
  if (kept->below > unchanged) {
    kept_.erase(kept);
    return 0;
  }
  Put(kept->ground.get(), area, 255);
  if (!kept->fader) return kept->below;
  // The fader is item number `below`, the first one not in the ground. With below 3 and alpha 128,
  // the full picture is blended at 128 of 255 and the answer is 4.
  if (kept->below < items.size() && SameButAlpha(items[kept->below], *kept->fader)) {
    Put(kept->full.get(), area, items[kept->below].color.a);
    return kept->below + 1;
  }
  kept->full.reset();  // the item no longer only fades
  // The ground is still good, so the entry stays and serves without a fader from now on.
  kept->fader.reset();
  return kept->below;
}

bool Backdrops::Wanted(const SDL_Rect& area) const {
  return std::any_of(lastPainted_.begin(), lastPainted_.end(),
                     [&](const SDL_Rect& r) { return SameRect(r, area); });
}

void Backdrops::Keep(const SDL_Rect& area, std::size_t below, const DrawItem* fading,
                     const std::function<void(const DrawItem&)>& draw) {
  // The ground must be read before `draw` runs, which paints over it.
  Kept kept{area, below, Read(area), nullptr, std::nullopt};
  if (!kept.ground) return;
  if (fading) {
    DrawItem full = *fading;
    full.color.a = 255;
    // An unseen item has no bounds; at full strength it covers what its clip
    // lets it of the area.
    SDL_IntersectRect(&full.clip, &area, &full.bounds);
    draw(full);
    kept.full = Read(area);
    // Set only when the full picture was read, so Restore can take a fader to mean that `full` is
    // there.
    if (kept.full) kept.fader = *fading;
    Put(kept.ground.get(), area, 255);
  }
  kept_.push_back(std::move(kept));
}

TexturePtr Backdrops::Read(const SDL_Rect& area) {
  // One Uint32 a pixel, which makes each row area.w * 4 bytes in the calls below.
  scratch_.resize(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h));
  TexturePtr pixels(
      SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, area.w, area.h));
  if (!pixels ||
      SDL_RenderReadPixels(renderer_, &area, kFormat, scratch_.data(), area.w * 4) != 0 ||
      SDL_UpdateTexture(pixels.get(), nullptr, scratch_.data(), area.w * 4) != 0)
    return nullptr;
  return pixels;
}

void Backdrops::Put(SDL_Texture* pixels, const SDL_Rect& area, Uint8 alpha) {
  SDL_SetTextureBlendMode(pixels, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetTextureAlphaMod(pixels, alpha);
  // The clip rectangle stays on this area after the return.
  SDL_RenderSetClipRect(renderer_, &area);
  SDL_RenderCopy(renderer_, pixels, nullptr, &area);
}

void Backdrops::EndFrame(const std::vector<SDL_Rect>& painted) {
  std::erase_if(kept_, [&](const Kept& k) {
    return std::none_of(painted.begin(), painted.end(),
                        [&](const SDL_Rect& r) { return SameRect(r, k.area); });
  });
  lastPainted_ = painted;
}

void Backdrops::Clear() noexcept {
  kept_.clear();
  lastPainted_.clear();
}

}  // namespace briskal
