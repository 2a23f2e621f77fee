// The saved reels' text, read back as the start hook reads it.

#include "core/saved_state.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace briskal {
namespace {

struct ReelTextCase {
  const char* name;
  std::string_view text;
  StopPositions expected;
};

class SavedReelTextTest : public ::testing::TestWithParam<ReelTextCase> {};

TEST_P(SavedReelTextTest, ReadsEachPieceAsASavedInteger) {
  EXPECT_EQ(ParseReelPositions(GetParam().text), GetParam().expected) << GetParam().text;
}

// Each piece reads as every other saved integer does: white space around and a
// sign allowed; anything else, or a number off the strip, puts that reel at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SavedReelTextTest,
    ::testing::Values(ReelTextCase{"AsWritten", "5|17|28", {5, 17, 28}},
                      ReelTextCase{"PlusSigns", "+5|+0|+29", {5, 0, 29}},
                      ReelTextCase{"WhiteSpace", " 5 |\t6\n| 7", {5, 6, 7}},
                      ReelTextCase{"LeadingZeros", "-0|00|007", {0, 0, 7}},
                      ReelTextCase{"NotIntegers", "+-5|5 5|0x5", {0, 0, 0}},
                      ReelTextCase{"SignsAlone", "+|-|", {0, 0, 0}},
                      ReelTextCase{"OffTheStrip", "2147483648|-2147483649|30", {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briskal
