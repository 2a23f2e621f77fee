/*
 * Checks picture sizes against a longest side and scales wanted sizes down to fit it.
 */
#include "platform/picture_limit.h"

#include <algorithm>
#include <cmath>

namespace briskal {

PictureLimit PictureLimit::Within(int side) const noexcept {
  PictureLimit limit = *this;
  if (side > 0) limit.maxSide_ = std::min(maxSide_, side);
  return limit;
}

bool PictureLimit::Allows(PixelSize size) const noexcept {
  return size.width > 0 && size.height > 0 && size.width <= maxSide_ && size.height <= maxSide_;
}

std::optional<PixelSize> PictureLimit::Fit(Vec2 pixels) const noexcept {
  const double w = pixels.x, h = pixels.y;
  if (!std::isfinite(w) || !std::isfinite(h) || !(w > 0) || !(h > 0)) return std::nullopt;
  // With a limit of 4096, 8192 by 2048 shrinks by 0.5 to 4096 by 1024. For 10000 by 1 the short
  // side would round to 0, so the clamp lifts it to 1.
  const double shrink = std::min({1.0, maxSide_ / w, maxSide_ / h});
  const auto side = [&](double wanted) {
    return std::clamp(static_cast<int>(std::lround(wanted * shrink)), 1, maxSide_);
  };
  return PixelSize{side(w), side(h)};
}

}  // namespace briskal
