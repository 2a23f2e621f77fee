/*
 * Prints the par sheet and the simulation result, each as aligned text or as hand-written JSON.
 * The two public print functions only choose the writer; the writers share small helpers that pad,
 * round and quote. Exact returns stay fractions until they are printed, while simulated figures
 * are doubles. The text headings are typed out by hand, so a column width has to be changed in
 * both the heading and the matching Pad call.
 */
#include "tools/math/report.h"

#include <cstdio>
#include <string>

#include "ui/display_format.h"

namespace briskal {
namespace {

// Fills on the right to left-align a column. Longer text is not cut but pushes the rest of its row
// along.
std::string Pad(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Fills on the left, so that numbers line up at their last digit.
std::string PadLeft(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// Counts of spins and combinations, far below the limit of a signed 64-bit number.
std::string Grouped(std::uint64_t count) {
  return FormatN0(static_cast<std::int64_t>(count));
}

// The format must hold exactly one conversion for a double. snprintf cuts the result at 63
// characters, which is ample for the short formats used here.
std::string Printf(const char* format, double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, value);
  return buffer;
}

// Takes a share, not a percentage: 0.125 prints as "12.5000 %".
std::string Percent(double share) {
  return Printf("%.4f %%", share * 100);
}

// A JSON number for an exact figure, or null when it is undefined.
std::string JsonNumber(const Fraction& f) {
  // JSON has no way to write infinity or "not a number", so a zero denominator has to become null.
  return f.denominator == 0 ? "null" : FormatSignificant(f);
}

// Escapes quotes and backslashes only. The text must hold no control characters such as newlines,
// which JSON forbids inside a string.
std::string JsonText(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

// The value must be finite, as printf would write "nan" or "inf", which JSON does not allow. The
// result methods keep to this by giving 0 when no spins were played.
std::string JsonDouble(double value) {
  return Printf("%.12g", value);
}

// Scales the exact fraction instead of a rounded decimal, so the percentage is rounded only once:
// 19/20 becomes 1900/20.
Fraction Times100(const Fraction& f) {
  return {f.numerator * 100, f.denominator};
}

// Writes one block for each set of reel stops: first a row per bet, then a row per win type.
void PrintParSheetText(std::ostream& out, const std::vector<DistributionFigures>& sheet) {
  out << "BRISKAL SLOTS par sheet: exact figures by full enumeration of the "
      << Grouped(STOP_COMBINATIONS) << " stop combinations\n"
      << "Returns, hit frequencies and probabilities to 12 significant digits (exact fractions\n"
      << "in --json); the standard deviation of the win per spin is in credits.\n"
      << "Return to player = total paid / total bet; hit frequency = share of spins that pay.\n";
  for (const DistributionFigures& d : sheet) {
    out << "\nStops of each reel: " << d.stops.name << "\n"
        << "  bet  return to player                  hit frequency     largest win  SD of win per "
           "spin\n";
    for (const BetFigures& b : d.bets) {
      const Fraction rtp = b.ReturnToPlayer();
      // The widths 34, 18 and 11 are those of the heading above. The return appears twice in its
      // column, as a ratio and as a percentage, both taken from the same fraction.
      out << "  " << PadLeft(std::to_string(b.bet), 3) << "  "
          << Pad(FormatSignificant(rtp) + " (" + FormatSignificant(Times100(rtp)) + " %)", 34)
          << Pad(FormatSignificant(b.HitFrequency()), 18)
          << PadLeft(std::to_string(b.largestWin), 11) << "  "
          << Printf("%.6f", static_cast<double>(b.WinStandardDeviation())) << " credits\n";
    }
    // The heading names bets 1, 2 and 3, so `d.bets` has to hold those bets in that order.
    out << "  win type                                    probability per spin  "
           "share of return at bet 1, 2, 3\n";
    for (std::size_t slot = 0; slot < WIN_TYPE_SLOTS; ++slot) {
      const WinTypeInfo& info = WIN_TYPE_TABLE[slot];
      // The probability is read from the first bet alone, so `d.bets` must not be empty; the share
      // of return gets a column for each bet.
      out << "  " << PadLeft(std::to_string(info.code), 3) << " " << Pad(std::string(info.name), 40)
          << Pad(FormatSignificant(d.bets[0].TypeProbability(slot)), 22);
      for (std::size_t b = 0; b < d.bets.size(); ++b) {
        const std::string share = Printf(
            "%.4f %%", static_cast<double>(ToLongDouble(d.bets[b].TypeReturnShare(slot))) * 100);
        // The last column is left unpadded, so rows do not end in spaces.
        out << (b + 1 < d.bets.size() ? Pad(share, 11) : share);
      }
      out << "\n";
    }
  }
}

// Builds the JSON by hand. Each list writes its comma before every item but the first, so no comma
// trails and an empty list is still valid.
void PrintParSheetJson(std::ostream& out, const std::vector<DistributionFigures>& sheet) {
  out << "{\n  \"combinations\": " << STOP_COMBINATIONS << ",\n  \"distributions\": [";
  for (std::size_t i = 0; i < sheet.size(); ++i) {
    const DistributionFigures& d = sheet[i];
    out << (i ? "," : "") << "\n    {\n      \"key\": " << JsonText(d.stops.key)
        << ",\n      \"name\": " << JsonText(d.stops.name) << ",\n      \"reel_weights\": [";
    for (std::size_t p = 0; p < d.stops.weights.size(); ++p) {
      out << (p ? ", " : "") << d.stops.weights[p];
    }
    out << "],\n      \"reel_weight_total\": " << d.stops.total << ",\n      \"bets\": [";
    for (std::size_t b = 0; b < d.bets.size(); ++b) {
      const BetFigures& f = d.bets[b];
      // Each "_exact" field is a quoted string, because a JSON number cannot hold a fraction; the
      // plain field beside it is the rounded decimal.
      out << (b ? "," : "") << "\n        {\n          \"bet\": " << f.bet
          << ",\n          \"return_to_player\": " << JsonNumber(f.ReturnToPlayer())
          << ",\n          \"return_to_player_exact\": " << JsonText(ExactText(f.ReturnToPlayer()))
          << ",\n          \"hit_frequency\": " << JsonNumber(f.HitFrequency())
          << ",\n          \"hit_frequency_exact\": " << JsonText(ExactText(f.HitFrequency()))
          << ",\n          \"largest_win\": " << f.largestWin
          << ",\n          \"win_standard_deviation\": "
          << JsonDouble(static_cast<double>(f.WinStandardDeviation()))
          << ",\n          \"win_types\": [";
      for (std::size_t slot = 0; slot < WIN_TYPE_SLOTS; ++slot) {
        const WinTypeInfo& info = WIN_TYPE_TABLE[slot];
        // The return share can be null, when its fraction has a zero denominator; it is given
        // without an exact twin.
        out << (slot ? "," : "") << "\n            {\"code\": " << info.code
            << ", \"key\": " << JsonText(info.key)
            << ", \"probability\": " << JsonNumber(f.TypeProbability(slot))
            << ", \"probability_exact\": " << JsonText(ExactText(f.TypeProbability(slot)))
            << ", \"return_share\": " << JsonNumber(f.TypeReturnShare(slot)) << "}";
      }
      out << "\n          ]\n        }";
    }
    out << "\n      ]\n    }";
  }
  out << "\n  ]\n}\n";
}

// Prints measured figures beside the expected return, so a reader can see whether that value falls
// inside the confidence interval.
void PrintSimulationText(std::ostream& out, const SimulationResult& r, const ExactReturns& exact) {
  // These are the settings as Simulate stored them, with at least one thread, so the speed per
  // thread below never divides by zero.
  const SimulationSettings& s = r.settings;
  const double rtp = r.ReturnToPlayer();
  // The interval is symmetric: a return of 0.95 with a half width of 0.01 prints as 0.94 to 0.96.
  const double half = r.ReturnHalfWidth();
  out << "BRISKAL SLOTS simulation: " << Grouped(r.tally.spins) << " spins at bet " << s.bet
      << ", seed " << s.seed << ", " << s.threads << (s.threads == 1 ? " player" : " players")
      << " (one per thread)\n"
      << "Each player starts with " << Grouped(static_cast<std::uint64_t>(s.credits))
      << " credits and no spins, and plays through the game's own decision code.\n"
      << "Whenever the balance cannot pay the bet, the player collects the hourly bonus of "
      << TOP_UP_CREDITS << " credits (" << Grouped(r.tally.topUps) << " times in all).\n\n"
      << "  return to player     " << Printf("%.6f", rtp) << "  (95 % confidence interval "
      << Printf("%.6f", rtp - half) << " to " << Printf("%.6f", rtp + half) << ")\n"
      << "  expected             " << Printf("%.6f", exact.At(r.LuckyShare())) << "  (exact normal "
      << FormatSignificant(exact.normal, 8) << " and lucky " << FormatSignificant(exact.lucky, 8)
      << ", at the lucky share below)\n"
      << "  hit frequency        " << Percent(r.HitFrequency()) << "\n"
      << "  SD of win per spin   " << Printf("%.4f", r.WinStandardDeviation()) << " credits\n"
      << "  lucky spins          " << Percent(r.LuckyShare()) << "\n"
      << "  longest losing run   " << Grouped(r.tally.longestLosingRun) << " spins\n"
      << "  speed                " << Grouped(static_cast<std::uint64_t>(r.SpinsPerSecond()))
      << " spins per second ("
      << Grouped(static_cast<std::uint64_t>(r.SpinsPerSecond() / s.threads)) << " per thread), "
      << Printf("%.3f", r.seconds) << " s\n\n"
      << "  win type                                    share of spins\n";
  for (std::size_t slot = 0; slot < WIN_TYPE_SLOTS; ++slot) {
    const WinTypeInfo& info = WIN_TYPE_TABLE[slot];
    // The share is scaled to a percentage here, while the JSON writer prints it unscaled between 0
    // and 1.
    out << "  " << PadLeft(std::to_string(info.code), 3) << " " << Pad(std::string(info.name), 40)
        << Printf("%.6f %%", r.TypeShare(slot) * 100) << "\n";
  }
}

// Unlike the text report, counts are written without grouping and frequencies as shares from 0 to
// 1, so programs can read them directly.
void PrintSimulationJson(std::ostream& out, const SimulationResult& r, const ExactReturns& exact) {
  const SimulationSettings& s = r.settings;
  const double rtp = r.ReturnToPlayer();
  const double half = r.ReturnHalfWidth();
  // The thread count and seed are part of the output because both are needed to repeat a run.
  out << "{\n  \"spins\": " << r.tally.spins << ",\n  \"bet\": " << s.bet
      << ",\n  \"seed\": " << s.seed << ",\n  \"threads\": " << s.threads
      << ",\n  \"starting_credits\": " << s.credits
      << ",\n  \"top_up\": {\"rule\": \"hourly bonus when the balance cannot pay the bet\", "
         "\"credits\": "
      << TOP_UP_CREDITS << ", \"count\": " << r.tally.topUps << "}"
      << ",\n  \"return_to_player\": " << JsonDouble(rtp) << ",\n  \"return_to_player_ci95\": ["
      << JsonDouble(rtp - half) << ", " << JsonDouble(rtp + half) << "]"
      << ",\n  \"expected_return_to_player\": " << JsonDouble(exact.At(r.LuckyShare()))
      << ",\n  \"exact_normal_return\": " << JsonNumber(exact.normal)
      << ",\n  \"exact_lucky_return\": " << JsonNumber(exact.lucky)
      << ",\n  \"hit_frequency\": " << JsonDouble(r.HitFrequency())
      << ",\n  \"win_standard_deviation\": " << JsonDouble(r.WinStandardDeviation())
      << ",\n  \"lucky_share\": " << JsonDouble(r.LuckyShare())
      << ",\n  \"lucky_spins\": " << r.tally.luckySpins
      << ",\n  \"longest_losing_run\": " << r.tally.longestLosingRun
      << ",\n  \"total_win\": " << r.tally.totalWin << ",\n  \"seconds\": " << JsonDouble(r.seconds)
      << ",\n  \"spins_per_second\": " << JsonDouble(r.SpinsPerSecond()) << ",\n  \"win_types\": [";
  for (std::size_t slot = 0; slot < WIN_TYPE_SLOTS; ++slot) {
    const WinTypeInfo& info = WIN_TYPE_TABLE[slot];
    // The raw count goes with the share, so readers can add up several runs without rounding loss.
    out << (slot ? "," : "") << "\n    {\"code\": " << info.code
        << ", \"key\": " << JsonText(info.key) << ", \"count\": " << r.tally.typeCounts[slot]
        << ", \"share\": " << JsonDouble(r.TypeShare(slot)) << "}";
  }
  out << "\n  ]\n}\n";
}

}  // namespace

void PrintParSheet(std::ostream& out, const std::vector<DistributionFigures>& sheet, bool json) {
  if (json) {
    PrintParSheetJson(out, sheet);
  } else {
    PrintParSheetText(out, sheet);
  }
}

// Averages the two returns weighted by how often each kind of spin came up. With normal 0.90,
// lucky 1.20 and a lucky share of 0.1 it gives 0.9 * 0.90 + 0.1 * 1.20 = 0.93. The sum is done in
// long double and rounded once at the end; `luckyShare` must lie between 0 and 1.
double ExactReturns::At(double luckyShare) const noexcept {
  return static_cast<double>((1 - luckyShare) * ToLongDouble(normal) +
                             luckyShare * ToLongDouble(lucky));
}

// `exact` has to be worked out for the same bet as `result`, or the expected return does not
// belong to the simulated one. Nothing here checks that.
void PrintSimulation(std::ostream& out, const SimulationResult& result, const ExactReturns& exact,
                     bool json) {
  if (json) {
    PrintSimulationJson(out, result, exact);
  } else {
    PrintSimulationText(out, result, exact);
  }
}

}  // namespace briskal
