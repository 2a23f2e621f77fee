#include "core/quick_stop.h"

#include <cstddef>

#include "reels/reel.h"

namespace briskal {
namespace {

// A quick stop leaves the left reel this many cells to go, and each further
// reel this many more than the one before.
constexpr std::int32_t kQuickStopLead = 3;
constexpr std::int32_t kQuickStopSpacing = 3;

}  // namespace

void QuickStop(const std::array<Reel*, REEL_COUNT>& reels,
               const std::array<std::int32_t, REEL_COUNT>& reel_status) {
  // Each reel keeps more cells to go than the one on its left, so they still stop in order.
  for (std::size_t i = 0; i < reels.size(); ++i)
    if (reel_status[i] == 1)
      reels[i]->Hurry(kQuickStopLead + kQuickStopSpacing * static_cast<std::int32_t>(i));
}

}  // namespace briskal
