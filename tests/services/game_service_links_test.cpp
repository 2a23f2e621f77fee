// The game-service buttons and the store links, over the recording service
// and link opener.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using testing::FixtureOptions;
using testing::GameFixture;

// One row per button: `click` points to the Game method to call, so the same four tests run for
// both screens.
struct ScreenCase {
  const char* name;
  void (Game::*click)();
  std::string shown;  // the service call that opens the screen
};

class ServiceScreenTest : public ::testing::TestWithParam<ScreenCase> {
 protected:
  // Launched, with the silent sign-in still unanswered.
  ServiceScreenTest() : game(fixture.Launch()) { fixture.calls().Clear(); }

  // Calls the parameter's method on the launched game, as the button would.
  void Click() { (game.*GetParam().click)(); }
  // Keeps only the game-service entries, so the sound of the click and other traffic in the shared
  // log do not disturb the exact comparisons below.
  std::vector<std::string> ServiceCalls() { return fixture.calls().Matching({"gameService."}); }

  // Must stay declared before `game`: members are initialized in declaration order, and `game` is
  // bound to what `fixture.Launch()` returns.
  GameFixture fixture;
  Game& game;
};

TEST_P(ServiceScreenTest, SignedInTheScreenOpensAtOnce) {
  fixture.gameService().SetAuthenticated(true);
  Click();
  // An exact list, so a sign-in prompt before the screen would fail the test too.
  EXPECT_EQ(ServiceCalls(), std::vector<std::string>{GetParam().shown});
  // ASSERT rather than EXPECT, because the next line indexes the first sound and must not run on
  // an empty list.
  ASSERT_EQ(fixture.audio().played().size(), 1u);
  EXPECT_EQ(fixture.audio().played()[0].clip, "button");
}

TEST_P(ServiceScreenTest, SignedOutItOpensAfterAnAcceptedSignIn) {
  Click();
  EXPECT_EQ(ServiceCalls(), std::vector<std::string>{"gameService.Authenticate prompt"});
  fixture.gameService().Answer(SignInStatus::kSuccess);
  // The log is not cleared after the click, so the list shows the order: the prompt first, the
  // screen only after the answer.
  EXPECT_EQ(ServiceCalls(),
            (std::vector<std::string>{"gameService.Authenticate prompt", GetParam().shown}));
}

TEST_P(ServiceScreenTest, ACancelledSignInDoesNothingAndTheNextClickAsksAgain) {
  Click();
  fixture.gameService().Answer(SignInStatus::kCanceled);
  // Still just the prompt: the cancelled answer adds no call, neither the screen nor a second
  // prompt.
  EXPECT_EQ(ServiceCalls(), std::vector<std::string>{"gameService.Authenticate prompt"});
  Click();
  // Two calls are the two prompts, one for each click. A cancelled sign-in must not leave a state
  // that blocks the next one.
  EXPECT_EQ(ServiceCalls().size(), 2u);
  EXPECT_EQ(ServiceCalls().back(), "gameService.Authenticate prompt");
  EXPECT_FALSE(fixture.Saved("Authenticated")) << "only the silent sign-in saves it";
}

TEST_P(ServiceScreenTest, AnAnswerAfterTheRunHasEndedOpensNothing) {
  Click();
  // Quitting between the click and its answer leaves the sign-in pending, so the success that
  // follows reaches a game whose run is over.
  fixture.Quit();
  fixture.gameService().Answer(SignInStatus::kSuccess);
  EXPECT_EQ(ServiceCalls(), std::vector<std::string>{"gameService.Authenticate prompt"});
}

// Read from the default settings, so the expected call follows when the id changes there.
const std::string kLeaderboard = DefaultGameSettings().gameServiceIds.leaderboard_total_wins;

INSTANTIATE_TEST_SUITE_P(Screens, ServiceScreenTest,
                         ::testing::Values(ScreenCase{"Leaderboard", &Game::OnLeaderBoard,
                                                      "gameService.ShowLeaderboardUI " +
                                                          kLeaderboard},
                                           ScreenCase{"Achievements", &Game::OnAchievement,
                                                      "gameService.ShowAchievementsUI"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The platform is part of the row because the same button leads to different links: OnReview gives
// a market link on Android and an iTunes link on the iPhone.
struct LinkCase {
  const char* name;
  RuntimePlatform platform;
  void (Game::*click)();
  const char* link;
};

// Holds no fixture of its own: the platform has to be given to GameFixture when it is built, so
// each test makes one from its row.
class StoreLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(StoreLinkTest, OpensTheStorePageWithTheButtonSound) {
  const LinkCase& c = GetParam();
  GameFixture fixture(FixtureOptions{.platform = c.platform});
  Game& game = fixture.Launch();
  // Drops what launching logged, so that the entries checked below come from the click alone.
  fixture.calls().Clear();
  (game.*c.click)();
  // Comparing the whole list also proves that the link is opened once and no other with it.
  EXPECT_EQ(fixture.calls().Matching({"links."}),
            std::vector<std::string>{std::string("links.Open ") + c.link});
  ASSERT_EQ(fixture.audio().played().size(), 1u);
  EXPECT_EQ(fixture.audio().played()[0].clip, "button");
}

// The fixture's settings are the build's own: "com.briskal.slots", publisher
// "Briskal", iOS store id 1000000001 and maker "briskal".
INSTANTIATE_TEST_SUITE_P(
    Links, StoreLinkTest,
    ::testing::Values(
        LinkCase{"ReviewOnAndroid", RuntimePlatform::kAndroid, &Game::OnReview,
                 "market://details?id=com.briskal.slots"},
        LinkCase{"ReviewOnTheDesktop", RuntimePlatform::kLinuxPlayer, &Game::OnReview,
                 "market://details?id=com.briskal.slots"},
        LinkCase{"MoreGamesOnAndroid", RuntimePlatform::kAndroid, &Game::OnCompany,
                 "market://search?q=pub:Briskal"},
        LinkCase{"ReviewOnTheIPhone", RuntimePlatform::kIPhonePlayer, &Game::OnReview,
                 "http://itunes.apple.com/WebObjects/MZStore.woa/wa/"
                 "viewContentsUserReviews?id=1000000001&pageNumber=0&sortOrdering=2&type=Purple+"
                 "Software&mt=8"},
        LinkCase{"MoreGamesOnTheIPhone", RuntimePlatform::kIPhonePlayer, &Game::OnCompany,
                 "itms-apps://itunes.apple.com/apps/briskal"}),
    [](const auto& info) { return std::string(info.param.name); });

// Every link goes through the opener's check: one that smuggles in a second link is refused.
TEST(StoreLinkTest, ALinkMadeUnsafeBySettingsIsNotOpened) {
  GameFixture fixture;
  fixture.settings().appId = "x\nfile:///etc/passwd";
  Game& game = fixture.Launch();
  fixture.calls().Clear();
  game.OnReview();
  EXPECT_FALSE(fixture.calls().Contains("links.Open"));
  // The logged refusal shows that the click got as far as the opener. Without this check, a button
  // that did nothing would pass as well.
  EXPECT_TRUE(fixture.calls().Contains("error: Refused to open a link"));
}

}  // namespace
}  // namespace briskal
