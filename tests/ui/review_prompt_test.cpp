// The review prompt's chance when a window over the machine closes: the
// free-credits screen (after its interstitial, or at once after a video) and
// the settings panel each give a player with more than 50 spins, who has not
// rated, a 10 % chance. The spin's own chance is
// tested with the spin cycle.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/random.h"
#include "platform/ad_networks.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/windows.h"

namespace briskal {
namespace {

using testing::DesignScreen;
using testing::GameFixture;
using testing::OpenDialogs;
using testing::Player;

// A seed whose first R(0, 100) comes up (at most 9) or not.
std::uint64_t SeedWhereTheChance(bool comesUp) {
  for (std::uint64_t seed = 1;; ++seed) {
    Random random(seed);
    if ((random.R(0, 100) <= 9) == comesUp) return seed;
  }
}

struct CloseCase {
  const char* name;
  const char* opener;  // the machine's button that opens the window
  std::int64_t spinCount;
  bool reviewed;
  bool chanceComesUp;
  bool opens;
  // A video shown on the free-credits screen first, so its close skips the interstitial.
  bool afterVideo = false;
};

constexpr const char* kRewardedUnit = "Android_Rewarded";

class ReviewOnCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(ReviewOnCloseTest, MayFollowTheClose) {
  const CloseCase& c = GetParam();
  GameFixture fixture(DesignScreen());
  fixture.prefs().SetLong("SpinCount", c.spinCount);
  if (c.reviewed) fixture.prefs().SetString("isReview", "True");
  Game& game = fixture.Launch();
  Player player(fixture);
  ASSERT_NE(player.Tap(c.opener), nullptr);
  fixture.Step();
  if (c.afterVideo) {
    fixture.videoAds().CompleteLoad(kRewardedUnit);
    ASSERT_NE(player.Tap("RewardAds"), nullptr);
    fixture.videoAds().CompleteShow(kRewardedUnit, ShowCompletionState::kSkipped);
    fixture.Step();
    ASSERT_TRUE(game.isAdWatched);
  }

  const std::uint64_t seed = SeedWhereTheChance(c.chanceComesUp);
  fixture.random().Seed(seed);
  ASSERT_NE(player.Tap("Close"), nullptr);
  fixture.Step();
  EXPECT_EQ(OpenDialogs(game),
            c.opens ? std::vector<std::string>{testing::kReviewTitle} : std::vector<std::string>{});
  // The chance is drawn only for a player who has not rated.
  Random untouched(seed);
  if (c.reviewed) {
    EXPECT_EQ(fixture.random().Next32(), untouched.Next32());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReviewOnCloseTest,
    ::testing::Values(CloseCase{"FreeScreenChanceComesUp", "Free Credits", 51, false, true, true},
                      CloseCase{"FreeScreenChanceMisses", "Free Credits", 51, false, false, false},
                      CloseCase{"FreeScreenFiftySpinsAreTooFew", "Free Credits", 50, false, true,
                                false},
                      CloseCase{"FreeScreenAlreadyRated", "Free Credits", 500, true, true, false},
                      CloseCase{"FreeScreenAfterAVideoChanceComesUp", "Free Credits", 51, false,
                                true, true, true},
                      CloseCase{"FreeScreenAfterAVideoChanceMisses", "Free Credits", 51, false,
                                false, false, true},
                      CloseCase{"FreeScreenAfterAVideoAlreadyRated", "Free Credits", 500, true,
                                true, false, true},
                      CloseCase{"SettingsChanceComesUp", "Setting", 51, false, true, true},
                      CloseCase{"SettingsChanceMisses", "Setting", 51, false, false, false},
                      CloseCase{"SettingsFiftySpinsAreTooFew", "Setting", 50, false, true, false},
                      CloseCase{"SettingsAlreadyRated", "Setting", 500, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briskal
