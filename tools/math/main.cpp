// briskal-math: the machine's par sheet and a simulation of its players.

#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string_view>
#include <thread>
#include <vector>

#include "briskal/version.h"
#include "tools/math/command_line.h"
#include "tools/math/report.h"

namespace briskal {
namespace {

// Differs from the 1 that main returns for an exception, so scripts can tell the two apart.
constexpr int EXIT_BAD_ARGUMENTS = 2;

// Redraws one line on stderr: 50 of 200 spins gives 10 '#' and 30 '.'. A total of 0 counts as
// finished, which avoids dividing by zero.
void DrawProgress(std::uint64_t done, std::uint64_t total) {
  constexpr int WIDTH = 40;
  const double share = total == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total);
  const int filled = static_cast<int>(share * WIDTH);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(WIDTH - filled), '.');
  std::fprintf(stderr, "\r[%s] %5.1f %%", bar.c_str(), share * 100);
  // The full bar takes 50 columns, so 52 spaces wipe it before the report is printed.
  if (done >= total) std::fprintf(stderr, "\r%*s\r", WIDTH + 12, "");
  std::fflush(stderr);
}

// Enumerates all stops twice over one outcome table, once for each stop threshold.
ExactReturns ExactReturnsAt(std::int32_t bet) {
  const OutcomeTable outcomes(bet);
  return {Enumerate(MixedStops(NORMAL_THRESHOLD), outcomes).ReturnToPlayer(),
          Enumerate(MixedStops(LUCKY_THRESHOLD), outcomes).ReturnToPlayer()};
}

int Run(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << VersionLine("briskal-math");
    return 0;
  }
  const ParsedCommandLine parsed = ParseCommandLine(args, std::thread::hardware_concurrency());
  if (!parsed.error.empty()) {
    std::cerr << "briskal-math: error: " << parsed.error << " (see briskal-math --help)\n";
    return EXIT_BAD_ARGUMENTS;
  }
  if (std::holds_alternative<HelpCommand>(parsed.command)) {
    std::cout << UsageText();
    return 0;
  }
  if (const auto* paytable = std::get_if<PaytableCommand>(&parsed.command)) {
    PrintParSheet(std::cout, ComputeParSheet(), paytable->json);
    return 0;
  }
  const auto& simulate = std::get<SimulateCommand>(parsed.command);
  const SimulationProgress progress = isatty(STDERR_FILENO) ? DrawProgress : SimulationProgress{};
  const SimulationResult result = Simulate(simulate.settings, progress);
  PrintSimulation(std::cout, result, ExactReturnsAt(simulate.settings.bet), simulate.json);
  return 0;
}

}  // namespace
}  // namespace briskal

int main(int argc, char** argv) {
  try {
    return briskal::Run(argc, argv);
  } catch (const std::exception& e) {
    std::cerr << "briskal-math: error: " << e.what() << "\n";
    return 1;
  }
}
