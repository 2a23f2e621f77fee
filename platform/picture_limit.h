#pragma once

#include <cstddef>
#include <optional>

#include "engine/geometry.h"

namespace briskal {

// A picture's size in pixels.
struct PixelSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// The largest picture the game decodes or rasterises, whatever size a file
// declares: no side longer than kMaxSide pixels, nor than the renderer takes
// in one texture, and no more than kMaxScans scans in a JPEG. It bounds the
// memory and the work one picture can cost.
class PictureLimit {
 public:
  static constexpr int kMaxSide = 4096;
  // A progressive JPEG takes about ten; each costs a pass over every block.
  static constexpr std::size_t kMaxScans = 256;

  constexpr PictureLimit() noexcept = default;

  // This limit, or a shorter side when one is given (a renderer's largest
  // texture); a side of zero or less means none.
  [[nodiscard]] PictureLimit Within(int side) const noexcept;

  [[nodiscard]] int maxSide() const noexcept { return maxSide_; }
  // Whether a picture of this size may be made as it is.
  [[nodiscard]] bool Allows(PixelSize size) const noexcept;
  // The size to rasterise a picture wanted at `pixels`: that size rounded,
  // or scaled down in proportion until it fits; a side never goes below one
  // pixel. nullopt when `pixels` is no size (not finite, not above zero).
  [[nodiscard]] std::optional<PixelSize> Fit(Vec2 pixels) const noexcept;

 private:
  int maxSide_ = kMaxSide;
};

}  // namespace briskal
