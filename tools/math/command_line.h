#pragma once

// The arguments of briskal-math.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "tools/math/simulation.h"

namespace briskal {

inline constexpr std::uint64_t MAX_SPINS = 1'000'000'000'000ULL;
inline constexpr std::uint32_t MAX_THREADS = 1024;
inline constexpr std::int64_t MAX_CREDITS = 1'000'000'000'000LL;

struct HelpCommand {};
struct PaytableCommand {
  bool json = false;
};
struct SimulateCommand {
  SimulationSettings settings;
  bool json = false;
};
using Command = std::variant<HelpCommand, PaytableCommand, SimulateCommand>;

struct ParsedCommandLine {
  Command command;
  std::string error;  // empty when the arguments are good
};

// `args` excludes the program name; `defaultThreads` is used when --threads is not given.
[[nodiscard]] ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args,
                                                 std::uint32_t defaultThreads);

[[nodiscard]] std::string_view UsageText() noexcept;

}  // namespace briskal
