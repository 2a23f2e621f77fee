/*
 * Turns the program's arguments into one command or an error message. The command name is settled
 * first, then the flags are read from left to right into settings for both commands, and the
 * command that was named is returned at the end. Flag values pass through ReadNumber and
 * ParseNumber, which check form and range together. The first problem found ends the parsing, so a
 * single message is reported.
 */
#include "tools/math/command_line.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>

namespace briskal {
namespace {

// Plain decimal digits only: no sign, no spaces, no suffix.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T low, T high) {
  // from_chars alone would take a leading minus for signed types.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // `end` must reach the end of the text, so "10x" fails; a number too big for T fails through
  // `ec`.
  if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Reads a flag's number into `out`; the error message when it is not one in range.
template <typename T>
std::string ReadNumber(std::string_view flag, std::string_view text, T low, T high, T& out) {
  // On failure `out` keeps its old value.
  const std::optional<T> n = ParseNumber<T>(text, low, high);
  if (!n) {
    return std::string(flag) + " '" + std::string(text) + "': expected a whole number from " +
           std::to_string(low) + " to " + std::to_string(high);
  }
  out = *n;
  return {};
}

// HelpCommand only fills the variant here, so callers must look at `error` before the command.
ParsedCommandLine Fail(std::string message) {
  return {HelpCommand{}, std::move(message)};
}

}  // namespace

// The defaults and limits are plain text here, so a change to the settings has to be repeated by
// hand.
std::string_view UsageText() noexcept {
  return "usage: briskal-math paytable [--json]\n"
         "       briskal-math simulate --spins N [--seed S] [--threads T] [--bet B] [--credits C] "
         "[--json]\n"
         "\n"
         "paytable  exact return, hit frequency and win-type shares of the machine by full\n"
         "          enumeration of the 27,000 stop combinations, for each bet and stop rule\n"
         "simulate  players who start with C credits (default 300) and bet B (1 to 3, default 3)\n"
         "          each spin through the game's own decision code, lucky streaks included;\n"
         "          a player who cannot pay the bet collects the hourly bonus of 50 credits.\n"
         "          One player per thread (default: all cores), seeded from S (default 1).\n";
}

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args,
                                   std::uint32_t defaultThreads) {
  if (args.empty()) return Fail("missing command (paytable or simulate)");
  const std::string_view name = args[0];
  if (name == "help" || name == "--help" || name == "-h") {
    if (args.size() > 1) return Fail("help takes no arguments");
    return {HelpCommand{}, {}};
  }
  if (name != "paytable" && name != "simulate") {
    return Fail("unknown command '" + std::string(name) + "' (expected paytable or simulate)");
  }
  const bool simulate = name == "simulate";

  PaytableCommand paytable;
  SimulateCommand sim;
  // hardware_concurrency may report 0 when the count is unknown: 0 becomes 1, and 2000 becomes
  // 1024.
  sim.settings.threads = defaultThreads == 0 ? 1 : std::min(defaultThreads, MAX_THREADS);
  bool haveSpins = false;
  std::set<std::string_view> seen;

  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string_view flag = args[i];
    std::optional<std::string_view> value;
    // "--bet=2" splits into "--bet" and "2". "--bet=" gives an empty value, which ParseNumber
    // rejects.
    if (const auto eq = flag.find('='); flag.starts_with("--") && eq != std::string_view::npos) {
      value = flag.substr(eq + 1);
      flag = flag.substr(0, eq);
    }
    const bool takesValue =
        simulate && (flag == "--spins" || flag == "--seed" || flag == "--threads" ||
                     flag == "--bet" || flag == "--credits");
    if (flag != "--json" && !takesValue) {
      return Fail("unknown " + std::string(flag.starts_with("-") ? "flag '" : "argument '") +
                  std::string(flag) + "' for " + std::string(name));
    }
    // Checked after the split, so "--bet 1 --bet=2" counts as a repeat.
    if (!seen.insert(flag).second) return Fail(std::string(flag) + " given twice");
    if (flag == "--json") {
      if (value) return Fail("--json takes no value");
      // Set in both commands, because only one of them is returned.
      paytable.json = sim.json = true;
      continue;
    }
    if (!value) {
      if (i + 1 >= args.size()) return Fail(std::string(flag) + " needs a value");
      // Takes the next argument whatever it looks like: "--spins --json" fails because "--json" is
      // not a number.
      value = args[++i];
    }
    SimulationSettings& settings = sim.settings;
    std::string error;
    if (flag == "--spins") {
      error = ReadNumber(flag, *value, std::uint64_t{1}, MAX_SPINS, settings.spins);
      haveSpins = true;
    } else if (flag == "--seed") {
      error = ReadNumber(flag, *value, std::uint64_t{0}, UINT64_MAX, settings.seed);
    } else if (flag == "--threads") {
      error = ReadNumber(flag, *value, std::uint32_t{1}, MAX_THREADS, settings.threads);
    } else if (flag == "--bet") {
      error = ReadNumber(flag, *value, std::int32_t{1}, MAXBET, settings.bet);
    } else {
      // Only --credits is left here, as takesValue admits five flags and four were tested above.
      // Zero is allowed, since a player without credits is topped up before the first spin.
      error = ReadNumber(flag, *value, std::int64_t{0}, MAX_CREDITS, settings.credits);
    }
    if (!error.empty()) return Fail(error);
  }
  if (!simulate) return {paytable, {}};
  if (!haveSpins) return Fail("simulate needs --spins N");
  return {sim, {}};
}

}  // namespace briskal
