/*
 * Evaluates the 27000 stop combinations at one bet up front, so that later lookups are plain array
 * reads.
 */
#include "core/outcome_table.h"

namespace briskal {

std::size_t WinTypeSlot(std::int32_t code) noexcept {
  for (std::size_t slot = 0; slot < WIN_TYPE_SLOTS; ++slot) {
    if (WIN_TYPE_TABLE[slot].code == code) return slot;
  }
  // A linear search is needed because codes are not slots: WIN_TYPE_NO_WIN is 100.
  return WIN_TYPE_SLOTS - 1;
}

OutcomeTable::OutcomeTable(std::int32_t bet) : bet_(bet), outcomes_(STOP_COMBINATIONS) {
  StopPositions stops{};
  for (stops[0] = 0; stops[0] < REEL_LENGTH; ++stops[0]) {
    for (stops[1] = 0; stops[1] < REEL_LENGTH; ++stops[1]) {
      for (stops[2] = 0; stops[2] < REEL_LENGTH; ++stops[2]) {
        const ReelWindow window = WindowSymbols(REEL_STRIPS, stops);
        WinTypes types{};
        PaylineWins marks{};
        // GetWin adds to win, so it must start at zero for each combination.
        std::int32_t win = 0;
        GetWin(window, PAYLINE_ROWS, PAYLINES, bet, types, marks, win);
        outcomes_[Index(stops)] = {win, static_cast<std::uint8_t>(WinTypeSlot(types[0]))};
      }
    }
  }
}

}  // namespace briskal
