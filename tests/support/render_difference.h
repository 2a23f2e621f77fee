#pragma once

#include <algorithm>
#include <cstdlib>

#include "platform/render/headless_renderer.h"

namespace briskal::testing {

// The largest difference of any colour channel of any pixel between the last
// frames of two renderers of the same size.
[[nodiscard]] inline int LargestDifference(const HeadlessRenderer& a, const HeadlessRenderer& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    if (std::ranges::equal(a.Row(y), b.Row(y))) continue;
    for (int x = 0; x < a.width(); ++x) {
      const Rgba8 p = a.Pixel(x, y), q = b.Pixel(x, y);
      largest = std::max({largest, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
    }
  }
  return largest;
}

}  // namespace briskal::testing
