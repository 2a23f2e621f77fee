#include <gtest/gtest.h>

#include "core/game.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using testing::GameFixture;

class SignInTest : public ::testing::TestWithParam<SignInStatus> {};

TEST_P(SignInTest, SavesAuthenticatedOnlyOnSuccess) {
  GameFixture fixture;
  fixture.Launch();
  ASSERT_EQ(fixture.gameService().pendingSignIns(), 1u);
  EXPECT_FALSE(fixture.Saved("Authenticated")) << "nothing is saved before the answer";

  fixture.gameService().Answer(GetParam());
  if (GetParam() == SignInStatus::kSuccess)
    EXPECT_EQ(fixture.Saved("Authenticated"), "True");
  else
    EXPECT_FALSE(fixture.Saved("Authenticated"));
}

INSTANTIATE_TEST_SUITE_P(Statuses, SignInTest,
                         ::testing::Values(SignInStatus::kSuccess, SignInStatus::kSignInRequired,
                                           SignInStatus::kDeveloperError,
                                           SignInStatus::kNetworkError,
                                           SignInStatus::kInternalError, SignInStatus::kCanceled,
                                           SignInStatus::kAlreadyInProgress, SignInStatus::kFailed,
                                           SignInStatus::kNotAuthenticated));

TEST(SignInTest, AnAnswerAfterTheRunHasEndedChangesNothing) {
  GameFixture fixture;
  fixture.Launch();
  fixture.Quit();
  fixture.gameService().Answer(SignInStatus::kSuccess);
  EXPECT_FALSE(fixture.Saved("Authenticated"));
}

}  // namespace
}  // namespace briskal
