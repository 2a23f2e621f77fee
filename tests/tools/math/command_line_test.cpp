/*
 * Checks the argument parser at two levels: in process through ParseCommandLine, and from outside
 * by running the built binary in a shell. One table of bad argument lists feeds both levels, so
 * each list must give an error message from the parser and exit status 2 with a single error line
 * from the tool. The accepted cases pin down the defaults, the option spellings and the text that
 * a successful run prints.
 */
#include "tools/math/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace briskal {
namespace {

// The fixed 8 comes back as the thread count when --threads is missing, so the expected default
// does not depend on the machine running the test.
ParsedCommandLine Parse(std::vector<std::string_view> args) {
  return ParseCommandLine(args, 8);
}

TEST(CommandLineTest, ReadsCommandsAndDefaults) {
  const ParsedCommandLine paytable = Parse({"paytable", "--json"});
  // Stops the test on a parse error, because std::get throws when the variant holds another
  // command.
  ASSERT_TRUE(paytable.error.empty()) << paytable.error;
  EXPECT_TRUE(std::get<PaytableCommand>(paytable.command).json);

  const ParsedCommandLine simulate = Parse({"simulate", "--spins", "1000"});
  ASSERT_TRUE(simulate.error.empty()) << simulate.error;
  const SimulateCommand& s = std::get<SimulateCommand>(simulate.command);
  EXPECT_EQ(s.settings.spins, 1000u);
  EXPECT_EQ(s.settings.threads, 8u);
  EXPECT_EQ(s.settings.bet, 3);
  EXPECT_EQ(s.settings.credits, 300);
  EXPECT_FALSE(s.json);

  // Mixes the "--name=value" and "--name value" spellings and uses the largest 64-bit seed; one
  // more, 18446744073709551616, is among the bad arguments below.
  const ParsedCommandLine full = Parse({"simulate", "--spins=5", "--seed", "18446744073709551615",
                                        "--threads", "2", "--bet=1", "--credits", "0", "--json"});
  ASSERT_TRUE(full.error.empty()) << full.error;
  const SimulateCommand& f = std::get<SimulateCommand>(full.command);
  EXPECT_EQ(f.settings.seed, UINT64_MAX);
  EXPECT_EQ(f.settings.threads, 2u);
  EXPECT_EQ(f.settings.bet, 1);
  EXPECT_EQ(f.settings.credits, 0);
  EXPECT_TRUE(f.json);
}

// The views point at string literals, so they stay valid for both tests that walk the table. The
// entries are passed to the shell in single quotes, so none may contain a single quote.
const std::vector<std::vector<std::string_view>> BAD_ARGUMENTS = {
    {},
    {"spin"},
    {"paytable", "--spins", "5"},
    {"paytable", "--jsn"},
    {"paytable", "extra"},
    {"simulate"},
    {"simulate", "--spins"},
    {"simulate", "--spins", "0"},
    {"simulate", "--spins", "ten"},
    {"simulate", "--spins", "-5"},
    {"simulate", "--spins", "+5"},
    {"simulate", "--spins", "5x"},
    {"simulate", "--spins", "1000000000001"},
    {"simulate", "--spins", "5", "--bet", "4"},
    {"simulate", "--spins", "5", "--bet", "0"},
    {"simulate", "--spins", "5", "--threads", "0"},
    {"simulate", "--spins", "5", "--threads", "1025"},
    {"simulate", "--spins", "5", "--credits", "-1"},
    {"simulate", "--spins", "5", "--seed", "18446744073709551616"},
    {"simulate", "--spins", "5", "--spins", "6"},
    {"simulate", "--spins", "5", "--json=yes"},
    {"simulate", "--spins", "5", "--verbose"},
};

TEST(CommandLineTest, RejectsBadArgumentsWithAMessage) {
  for (const auto& args : BAD_ARGUMENTS) {
    const ParsedCommandLine parsed = Parse(args);
    EXPECT_FALSE(parsed.error.empty()) << (args.empty() ? "(none)" : args.back());
  }
}

// The status is -1 when the pipe could not be opened or the shell did not exit normally, which
// matches no expected status.
struct ToolRun {
  int status;
  std::string output;
};

// Runs the built tool through the shell, capturing what `redirect` selects.
ToolRun RunTool(const std::vector<std::string_view>& args, const char* redirect) {
  std::string command = "'" BRISKAL_MATH_BINARY "'";
  for (const std::string_view arg : args) command += " '" + std::string(arg) + "'";
  command += redirect;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {-1, {}};
  std::string output;
  std::array<char, 4096> buffer{};
  // Reads until fread returns 0, so the tool cannot block on a full pipe before pclose waits for
  // it.
  while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
    output.append(buffer.data(), n);
  }
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CommandLineTest, TheToolExitsWithTwoAndOneErrorLineOnBadArguments) {
  for (const auto& args : BAD_ARGUMENTS) {
    SCOPED_TRACE(args.empty() ? "(none)" : std::string(args.back()));
    // The order of redirections matters: stderr is first pointed at the pipe, then stdout alone is
    // dropped, so the output holds only error text.
    const ToolRun run = RunTool(args, " 2>&1 >/dev/null");
    EXPECT_EQ(run.status, 2);
    // Searching backwards from position 0 can match only at the start, so 0 means that the output
    // begins with the prefix.
    EXPECT_EQ(run.output.rfind("briskal-math: error: ", 0), 0u) << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

TEST(CommandLineTest, TheToolRunsBothCommands) {
  const ToolRun paytable = RunTool({"paytable", "--json"}, " 2>/dev/null");
  EXPECT_EQ(paytable.status, 0);
  EXPECT_NE(paytable.output.find("\"return_to_player_exact\""), std::string::npos);

  const ToolRun simulate =
      RunTool({"simulate", "--spins", "20000", "--threads", "2", "--seed", "3"}, " 2>/dev/null");
  EXPECT_EQ(simulate.status, 0);
  EXPECT_NE(simulate.output.find("hourly bonus of 50 credits"), std::string::npos);
  EXPECT_NE(simulate.output.find("spins per second"), std::string::npos);

  const ToolRun help = RunTool({"--help"}, " 2>/dev/null");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("usage: briskal-math"), std::string::npos);
}

}  // namespace
}  // namespace briskal
