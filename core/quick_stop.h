#pragma once

// Quick stop, beside the spin cycle: a press on Spin while the reels run
// brakes each reel still running at once onto the stop decided at the press.

#include <array>
#include <cstdint>

#include "core/pay_rules.h"

namespace briskal {

class Reel;

// `reel_status` is the spin cycle's: 1 while a reel runs unbraked. Left to
// right, so that the reels still stop in order.
void QuickStop(const std::array<Reel*, REEL_COUNT>& reels,
               const std::array<std::int32_t, REEL_COUNT>& reel_status);

}  // namespace briskal
