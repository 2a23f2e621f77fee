/*
 * Turns a window of symbols into a pay amount, a win type and marks for the cells that take part.
 * The window overload of GetWin walks the lines and EvaluateLine sorts each by its number of
 * wilds: three pay fixed totals, one or two go to the GetWin overloads for the remaining symbols,
 * and none goes to NoWildWin. Wild multipliers are applied in EvaluateLine alone, so the helpers
 * return amounts before the factor.
 */
#include "core/pay_rules.h"

#include <algorithm>

namespace briskal {
namespace {

// Indexed by symbol code, so the rows must keep the order of the SYMBOL_ constants.
struct TriplePay {
  std::int32_t type;
  std::int32_t perCredit;
};

// Three of a kind by symbol; blank and the wilds have none of their own.
constexpr std::array<TriplePay, SYMBOL_COUNT> TRIPLE_PAY = {{
    {WIN_TYPE_NO_WIN_WITH_WILD, 0},
    {WIN_TYPE_NO_WIN_WITH_WILD, 0},
    {WIN_TYPE_NO_WIN_WITH_WILD, 0},
    {WIN_TYPE_TRIPLE_RED_7, 80},
    {WIN_TYPE_TRIPLE_PURPLE_7, 60},
    {WIN_TYPE_TRIPLE_3BAR, 30},
    {WIN_TYPE_TRIPLE_2BAR, 20},
    {WIN_TYPE_TRIPLE_1BAR, 10},
    {WIN_TYPE_TRIPLE_8, 10},
}};

// Like perCredit, these are credits per credit bet.
constexpr std::int32_t MIXED_7_PAY = 40;
constexpr std::int32_t MIXED_BAR_PAY = 5;
constexpr std::int32_t TWO_8_PAY = 5;
constexpr std::int32_t ONE_8_PAY = 2;

constexpr bool IsWild(std::int32_t s) {
  return s == SYMBOL_WILD_X3 || s == SYMBOL_WILD_X2;
}
constexpr bool IsSeven(std::int32_t s) {
  return s == SYMBOL_RED_SEVEN || s == SYMBOL_PURPLE_SEVEN;
}
// Relies on the three bar codes being consecutive, 5 to 7.
constexpr bool IsBar(std::int32_t s) {
  return s >= SYMBOL_THREE_BAR && s <= SYMBOL_ONE_BAR;
}
// Codes 3 to 8 are the paying symbols; a new symbol placed between them would count as one.
constexpr bool HasTriple(std::int32_t s) {
  return s >= SYMBOL_RED_SEVEN && s <= SYMBOL_EIGHT;
}
constexpr bool IsLine(std::int32_t payline) {
  return payline >= 0 && payline < PAYLINES;
}

// What a wild multiplies the pay of its line by; three wilds pay fixed totals instead.
constexpr std::int32_t WildFactor(std::int32_t s) {
  if (s == SYMBOL_WILD_X3) return 3;
  if (s == SYMBOL_WILD_X2) return 2;
  return 1;
}

std::int32_t TripleWin(std::int32_t s, std::int32_t bet, std::int32_t& type) {
  type = TRIPLE_PAY[static_cast<std::size_t>(s)].type;
  return bet * TRIPLE_PAY[static_cast<std::size_t>(s)].perCredit;
}

// These totals do not scale evenly with the bet: three x3 wilds pay 1000, 2500 or 4000, and a mix
// with an x2 pays 800, 1600 or 2500.
std::int32_t ThreeWildsWin(const std::array<std::int32_t, REEL_COUNT>& s, std::int32_t bet,
                           std::int32_t& type) {
  const bool allX3 = s[0] == SYMBOL_WILD_X3 && s[1] == SYMBOL_WILD_X3 && s[2] == SYMBOL_WILD_X3;
  if (allX3) {
    type = WIN_TYPE_SUPER_TRIPLE;
    return bet == 3 ? 4000 : bet == 2 ? 2500 : 1000;
  }
  type = WIN_TYPE_BRISKAL;
  return bet == 3 ? 2500 : 800 * bet;
}

std::int32_t NoWildWin(const std::array<std::int32_t, REEL_COUNT>& s, std::int32_t bet,
                       std::int32_t& type, PaylineMarks& marks) {
  // HasTriple keeps three blanks from counting as a win. This test also has to precede the mixed
  // ones, since three red sevens would pass IsSeven as well and pay 40 instead of 80.
  if (s[0] == s[1] && s[1] == s[2] && HasTriple(s[0])) {
    marks = {1, 1, 1};
    return TripleWin(s[0], bet, type);
  }
  if (IsSeven(s[0]) && IsSeven(s[1]) && IsSeven(s[2])) {
    marks = {1, 1, 1};
    type = WIN_TYPE_MIXED_7;
    return bet * MIXED_7_PAY;
  }
  if (IsBar(s[0]) && IsBar(s[1]) && IsBar(s[2])) {
    marks = {1, 1, 1};
    type = WIN_TYPE_MIXED_BAR;
    return bet * MIXED_BAR_PAY;
  }
  // Three 8s paid above; one or two pay on their own, only the 8s marked.
  std::int32_t eights = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    marks[i] = s[i] == SYMBOL_EIGHT ? 1 : 0;
    eights += marks[i];
  }
  if (eights == 0) {
    type = WIN_TYPE_NO_WIN;
    return 0;
  }
  type = eights == 2 ? WIN_TYPE_TWO_8 : WIN_TYPE_ONE_8;
  return bet * (eights == 2 ? TWO_8_PAY : ONE_8_PAY);
}

// Returns the line's pay with the wild factor included. The row numbers in rows index the window
// unchecked, so each must be 0 to ROW_COUNT - 1.
std::int32_t EvaluateLine(const ReelWindow& reel_item, const Payline& rows, std::int32_t line,
                          std::int32_t bet, WinTypes& win_type, PaylineWins& payline_win) {
  const auto l = static_cast<std::size_t>(line);
  std::array<std::int32_t, REEL_COUNT> s{};
  std::int32_t wilds = 0;
  std::int32_t factor = 1;
  for (std::size_t i = 0; i < s.size(); ++i) {
    s[i] = reel_item[i][static_cast<std::size_t>(rows[i])];
    if (IsWild(s[i])) {
      ++wilds;
      // Factors multiply rather than add: an x3 and an x2 beside a red seven pay 80 * 6 = 480 at
      // bet 1.
      factor *= WildFactor(s[i]);
    }
  }

  if (wilds == 3) {
    payline_win[l] = {1, 1, 1};
    return ThreeWildsWin(s, bet, win_type[l]);
  }

  // The remaining non-wild symbols in reel order, with their reels.
  std::array<std::int32_t, 2> others{};
  std::array<std::int32_t, 2> reels{};
  std::size_t n = 0;
  // The bound on n matters for a line without wilds, where a third symbol would otherwise be
  // written past the end of others.
  for (std::size_t i = 0; i < s.size() && n < others.size(); ++i) {
    if (!IsWild(s[i])) {
      others[n] = s[i];
      reels[n] = static_cast<std::int32_t>(i);
      ++n;
    }
  }
  if (wilds == 2) return GetWin(others[0], reels[0], line, bet, win_type, payline_win) * factor;
  if (wilds == 1) {
    return GetWin(others[0], others[1], reels, line, bet, win_type, payline_win) * factor;
  }
  return NoWildWin(s, bet, win_type[l], payline_win[l]);
}

}  // namespace

void GetWin(const ReelWindow& reel_item, const Paylines& paylines, std::int32_t payline,
            std::int32_t bet, WinTypes& win_type, PaylineWins& payline_win,
            std::int32_t& win) noexcept {
  // This default stands for lines with a wild that pay nothing, because the wild overloads return
  // 0 for them without setting a type.
  win_type.fill(WIN_TYPE_NO_WIN_WITH_WILD);
  const std::int32_t lines = payline < PAYLINES ? payline : PAYLINES;
  for (std::int32_t l = 0; l < lines; ++l) {
    const auto line = static_cast<std::size_t>(l);
    // Clearing first matters for two wilds and a blank, where the overload returns before touching
    // the marks.
    payline_win[line] = {0, 0, 0};
    win += EvaluateLine(reel_item, paylines[line], l, bet, win_type, payline_win);
  }
}

std::int32_t GetWin(std::int32_t a, std::int32_t /*index*/, std::int32_t payline, std::int32_t bet,
                    WinTypes& win_type, PaylineWins& payline_win) noexcept {
  if (!HasTriple(a) || !IsLine(payline)) return 0;
  const auto l = static_cast<std::size_t>(payline);
  payline_win[l] = {1, 1, 1};
  return TripleWin(a, bet, win_type[l]);
}

// Tries the better combinations first, with the wild standing in for the missing symbol. All cells
// are marked at the start, and the branches that use fewer correct this.
std::int32_t GetWin(std::int32_t a, std::int32_t b, const std::array<std::int32_t, 2>& index,
                    std::int32_t payline, std::int32_t bet, WinTypes& win_type,
                    PaylineWins& payline_win) noexcept {
  if (!IsLine(payline)) return 0;
  const auto l = static_cast<std::size_t>(payline);
  std::int32_t& type = win_type[l];
  PaylineMarks& marks = payline_win[l];
  marks = {1, 1, 1};

  // Two equal sevens must be caught before the mixed test, which they would also pass; the bars
  // below follow the same order.
  if (a == b && (a == SYMBOL_RED_SEVEN || a == SYMBOL_PURPLE_SEVEN)) return TripleWin(a, bet, type);
  if (IsSeven(a) && IsSeven(b)) {
    type = WIN_TYPE_MIXED_7;
    return bet * MIXED_7_PAY;
  }
  if (a == b && IsBar(a)) return TripleWin(a, bet, type);
  if (IsBar(a) && IsBar(b)) {
    type = WIN_TYPE_MIXED_BAR;
    return bet * MIXED_BAR_PAY;
  }
  if (a == SYMBOL_EIGHT && b == SYMBOL_EIGHT) return TripleWin(a, bet, type);
  // No 8 is left to pair with the wild, so the marks are withdrawn and the type keeps the caller's
  // default.
  if (a != SYMBOL_EIGHT && b != SYMBOL_EIGHT) {
    marks = {0, 0, 0};
    return 0;
  }
  // Exactly one 8: it and the wild take part, the other symbol does not.
  const auto ia = static_cast<std::size_t>(index[0]);
  const auto ib = static_cast<std::size_t>(index[1]);
  // The wild's reel is not in index, so its mark stays 1. An x2 wild, an 8 and a blank in reel
  // order give marks 1, 1, 0 and 5 credits, which the caller doubles to 10 at bet 1.
  if (ia < marks.size()) marks[ia] = a == SYMBOL_EIGHT ? 1 : 0;
  if (ib < marks.size()) marks[ib] = b == SYMBOL_EIGHT ? 1 : 0;
  type = WIN_TYPE_TWO_8;
  return bet * TWO_8_PAY;
}

// Tries all 729 symbol triples on the middle row, where the payline runs, whether or not the
// strips can stop there. At bet 1 the result is 1000 from three x3 wilds, ahead of 80 * 9 = 720
// for a red seven with two of them.
std::int32_t TopPrize(std::int32_t bet) noexcept {
  std::int32_t top = 0;
  ReelWindow window{};
  for (std::int32_t a = 0; a < SYMBOL_COUNT; ++a)
    for (std::int32_t b = 0; b < SYMBOL_COUNT; ++b)
      for (std::int32_t c = 0; c < SYMBOL_COUNT; ++c) {
        window[0][1] = a;
        window[1][1] = b;
        window[2][1] = c;
        WinTypes types{};
        PaylineWins marks{};
        std::int32_t win = 0;
        GetWin(window, PAYLINE_ROWS, PAYLINES, bet, types, marks, win);
        top = std::max(top, win);
      }
  return top;
}

}  // namespace briskal
