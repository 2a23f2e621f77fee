#pragma once

// The machine's symbols, reel strips, payline and pay evaluation. Pure rules:
// no scene, no random numbers, no state beyond the arguments, so the game,
// briskal-math and the tests all run exactly this code.

#include <array>
#include <cstdint>

namespace briskal {

inline constexpr std::int32_t REEL_COUNT = 3;
inline constexpr std::int32_t REEL_LENGTH = 30;  // positions per strip
inline constexpr std::int32_t ROW_COUNT = 3;     // rows of a reel's window
inline constexpr std::int32_t PAYLINES = 1;
inline constexpr std::int32_t MAXBET = 3;

// Symbol codes.
inline constexpr std::int32_t SYMBOL_BLANK = 0;
inline constexpr std::int32_t SYMBOL_WILD_X3 = 1;
inline constexpr std::int32_t SYMBOL_WILD_X2 = 2;
inline constexpr std::int32_t SYMBOL_RED_SEVEN = 3;
inline constexpr std::int32_t SYMBOL_PURPLE_SEVEN = 4;
inline constexpr std::int32_t SYMBOL_THREE_BAR = 5;
inline constexpr std::int32_t SYMBOL_TWO_BAR = 6;
inline constexpr std::int32_t SYMBOL_ONE_BAR = 7;
inline constexpr std::int32_t SYMBOL_EIGHT = 8;
inline constexpr std::int32_t SYMBOL_COUNT = 9;

// Win-type codes of a payline (`win_type`). Types 1 to 8 each have an achievement.
inline constexpr std::int32_t WIN_TYPE_NO_WIN_WITH_WILD = 0;
inline constexpr std::int32_t WIN_TYPE_SUPER_TRIPLE = 1;  // three x3 wilds
inline constexpr std::int32_t WIN_TYPE_BRISKAL = 2;       // three wilds, one or more x2
inline constexpr std::int32_t WIN_TYPE_TRIPLE_RED_7 = 3;
inline constexpr std::int32_t WIN_TYPE_TRIPLE_PURPLE_7 = 4;
inline constexpr std::int32_t WIN_TYPE_MIXED_7 = 5;  // red and purple sevens
inline constexpr std::int32_t WIN_TYPE_TRIPLE_3BAR = 6;
inline constexpr std::int32_t WIN_TYPE_TRIPLE_2BAR = 7;
inline constexpr std::int32_t WIN_TYPE_TRIPLE_1BAR = 8;
inline constexpr std::int32_t WIN_TYPE_TRIPLE_8 = 9;
inline constexpr std::int32_t WIN_TYPE_MIXED_BAR = 10;
inline constexpr std::int32_t WIN_TYPE_TWO_8 = 11;  // two 8s, or one 8 and a wild
inline constexpr std::int32_t WIN_TYPE_ONE_8 = 12;
inline constexpr std::int32_t WIN_TYPE_NO_WIN = 100;  // no win and no wild

using ReelStrip = std::array<std::int32_t, REEL_LENGTH>;
using ReelStrips = std::array<ReelStrip, REEL_COUNT>;       // Game::reel
using ReelColumn = std::array<std::int32_t, ROW_COUNT>;     // rows 0 (below) to 2 (above)
using ReelWindow = std::array<ReelColumn, REEL_COUNT>;      // Game::reel_item
using Payline = std::array<std::int32_t, REEL_COUNT>;       // the row of each reel on the line
using Paylines = std::array<Payline, PAYLINES>;             // Game::paylines
using PaylineMarks = std::array<std::int32_t, REEL_COUNT>;  // 1 for a cell in the win
using PaylineWins = std::array<PaylineMarks, PAYLINES>;     // Game::payline_win
using WinTypes = std::array<std::int32_t, PAYLINES>;        // Game::win_type

// Every odd position is blank; the x3 wild stands only at position 0.
inline constexpr ReelStrips REEL_STRIPS = {{
    {1, 0, 6, 0, 7, 0, 5, 0, 2, 0, 7, 0, 3, 0, 8, 0, 6, 0, 7, 0, 5, 0, 4, 0, 6, 0, 8, 0, 4, 0},
    {1, 0, 7, 0, 5, 0, 6, 0, 8, 0, 6, 0, 7, 0, 2, 0, 4, 0, 6, 0, 3, 0, 5, 0, 8, 0, 7, 0, 4, 0},
    {1, 0, 6, 0, 5, 0, 7, 0, 8, 0, 5, 0, 6, 0, 4, 0, 7, 0, 8, 0, 5, 0, 7, 0, 6, 0, 4, 0, 3, 0},
}};

// The one payline runs along the middle row.
inline constexpr Paylines PAYLINE_ROWS = {{{1, 1, 1}}};

// Evaluates lines 0 to payline - 1 of the window at the bet: zeroes `win_type`,
// writes each evaluated line's type and marks, and adds each line's amount to
// `win`. Lines beyond PAYLINES are not evaluated. `bet` is 1 to MAXBET.
//
// In Game::StartSpin, after `_win = 0` and filling `reel_item`:
//   GetWin(reel_item, paylines, PAYLINES, _bet, win_type, payline_win, _win);
void GetWin(const ReelWindow& reel_item, const Paylines& paylines, std::int32_t payline,
            std::int32_t bet, WinTypes& win_type, PaylineWins& payline_win,
            std::int32_t& win) noexcept;

// The largest win one spin can pay at the bet: the best line of any symbols,
// as GetWin pays it (the jackpot plate shows it).
[[nodiscard]] std::int32_t TopPrize(std::int32_t bet) noexcept;

// Three-of-a-kind pay of symbol `a` on line `payline` that holds `a` and two
// wilds, before the wild factor. For a paying symbol (3 to 8) sets the line's
// type and marks all three cells; otherwise returns 0 and changes nothing.
// `index` is the reel of `a`; the pay does not depend on it.
[[nodiscard]] std::int32_t GetWin(std::int32_t a, std::int32_t index, std::int32_t payline,
                                  std::int32_t bet, WinTypes& win_type,
                                  PaylineWins& payline_win) noexcept;

// Pay of a line holding one wild and the symbols `a` and `b` (in reel order, on
// the reels `index`), before the wild factor; sets the line's type and marks.
[[nodiscard]] std::int32_t GetWin(std::int32_t a, std::int32_t b,
                                  const std::array<std::int32_t, 2>& index, std::int32_t payline,
                                  std::int32_t bet, WinTypes& win_type,
                                  PaylineWins& payline_win) noexcept;

}  // namespace briskal
