#pragma once

// The first spin of a new player (300 credits, bet 3) as the game decides it
// from `--seed N`, replayed through the rules the game runs: a window test
// picks the seed whose spin it needs.

#include <cstdint>
#include <functional>
#include <optional>

#include "core/pay_rules.h"

namespace briskal::testing {

struct FirstSpin {
  std::uint64_t seed = 0;
  ReelWindow window{};
  std::int32_t win = 0;
};

// The first spin, from seed 1 on, of which `wanted` holds; nullopt when none
// of the first two million does.
[[nodiscard]] std::optional<FirstSpin> FirstSpinWhere(
    const std::function<bool(const FirstSpin&)>& wanted);

}  // namespace briskal::testing
