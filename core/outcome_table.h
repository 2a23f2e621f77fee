#pragma once

// The outcome of every combination of stop positions at one bet, evaluated
// once with the game's own WindowSymbols and GetWin, so enumeration and
// simulation read a table instead of re-evaluating lines.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/spin_decision.h"

namespace briskal {

// Win types in report order; a slot is an index into this table.
struct WinTypeInfo {
  std::int32_t code;
  std::string_view key;
  std::string_view name;
};

inline constexpr std::array<WinTypeInfo, 14> WIN_TYPE_TABLE = {{
    {WIN_TYPE_SUPER_TRIPLE, "super_triple", "three x3 wilds"},
    {WIN_TYPE_BRISKAL, "briskal", "three wilds, an x2 among them"},
    {WIN_TYPE_TRIPLE_RED_7, "triple_red_7", "red sevens"},
    {WIN_TYPE_TRIPLE_PURPLE_7, "triple_purple_7", "purple sevens"},
    {WIN_TYPE_MIXED_7, "mixed_7", "red and purple sevens"},
    {WIN_TYPE_TRIPLE_3BAR, "triple_3bar", "three-bars"},
    {WIN_TYPE_TRIPLE_2BAR, "triple_2bar", "two-bars"},
    {WIN_TYPE_TRIPLE_1BAR, "triple_1bar", "one-bars"},
    {WIN_TYPE_TRIPLE_8, "triple_8", "three symbol 8"},
    {WIN_TYPE_MIXED_BAR, "mixed_bar", "mixed bars"},
    {WIN_TYPE_TWO_8, "two_8", "two symbol 8 (or one and a wild)"},
    {WIN_TYPE_ONE_8, "one_8", "one symbol 8"},
    {WIN_TYPE_NO_WIN, "no_win", "no win"},
    {WIN_TYPE_NO_WIN_WITH_WILD, "no_win_with_wild", "no win, a wild on the line"},
}};
inline constexpr std::size_t WIN_TYPE_SLOTS = WIN_TYPE_TABLE.size();

// The slot of a win-type code; codes outside the table share the last slot.
[[nodiscard]] std::size_t WinTypeSlot(std::int32_t code) noexcept;

struct LineOutcome {
  std::int32_t win = 0;
  std::uint8_t slot = 0;  // into WIN_TYPE_TABLE
};

inline constexpr std::size_t STOP_COMBINATIONS =
    static_cast<std::size_t>(REEL_LENGTH) * REEL_LENGTH * REEL_LENGTH;

class OutcomeTable {
 public:
  // `bet` is 1 to MAXBET.
  explicit OutcomeTable(std::int32_t bet);

  [[nodiscard]] std::int32_t bet() const noexcept { return bet_; }

  // Stop positions each 0 to REEL_LENGTH - 1.
  [[nodiscard]] const LineOutcome& At(const StopPositions& stops) const noexcept {
    return outcomes_[Index(stops)];
  }

  // In 32 bits, which hold it: no widening of each stop.
  [[nodiscard]] static constexpr std::size_t Index(const StopPositions& stops) noexcept {
    constexpr auto n = static_cast<std::uint32_t>(REEL_LENGTH);
    return (static_cast<std::uint32_t>(stops[0]) * n + static_cast<std::uint32_t>(stops[1])) * n +
           static_cast<std::uint32_t>(stops[2]);
  }
  // The stops of an Index.
  [[nodiscard]] static constexpr StopPositions StopsAt(std::size_t index) noexcept {
    constexpr std::size_t n = REEL_LENGTH;
    return {static_cast<std::int32_t>(index / (n * n)), static_cast<std::int32_t>(index / n % n),
            static_cast<std::int32_t>(index % n)};
  }

 private:
  std::int32_t bet_;
  std::vector<LineOutcome> outcomes_;
};

}  // namespace briskal
