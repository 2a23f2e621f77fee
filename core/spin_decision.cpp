#include "core/spin_decision.h"

namespace briskal {
namespace {

// Positions wrap in both directions, so a saved or nudged position out of range still shows.
constexpr std::size_t Wrap(std::int64_t p) noexcept {
  const std::int64_t m = p % REEL_LENGTH;
  return static_cast<std::size_t>(m < 0 ? m + REEL_LENGTH : m);
}

}  // namespace

ReelColumn WindowColumn(const ReelStrip& strip, std::int32_t p) noexcept {
  return {strip[Wrap(std::int64_t{p} - 1)], strip[Wrap(p)], strip[Wrap(std::int64_t{p} + 1)]};
}

ReelWindow WindowSymbols(const ReelStrips& reel, const StopPositions& reel_index) noexcept {
  ReelWindow window{};
  for (std::size_t i = 0; i < window.size(); ++i) window[i] = WindowColumn(reel[i], reel_index[i]);
  return window;
}

}  // namespace briskal
