/*
 * Checks that the answer to the start-up sign-in leaves a saved "Authenticated" value after a
 * success and nothing after another status. A fixture launches the game, which leaves one sign-in
 * pending; the test then answers it through the service double and reads back the saved value. The
 * table of statuses runs through one parameterised test, while a late answer has its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/game_service.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using testing::GameFixture;

struct StatusCase {
  const char* name;
  SignInStatus status;
};

class SignInTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(SignInTest, SavesAuthenticatedOnlyOnSuccess) {
  GameFixture fixture;
  fixture.Launch();
  // Answer below needs a request to answer, so the test stops here if the launch made none.
  ASSERT_EQ(fixture.gameService().pendingSignIns(), 1u);
  EXPECT_FALSE(fixture.Saved("Authenticated")) << "nothing is saved before the answer";

  fixture.gameService().Answer(GetParam().status);
  if (GetParam().status == SignInStatus::kSuccess)
    EXPECT_EQ(fixture.Saved("Authenticated"), "True");
  else
    EXPECT_FALSE(fixture.Saved("Authenticated"));
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, SignInTest,
    ::testing::Values(StatusCase{"Success", SignInStatus::kSuccess},
                      StatusCase{"SignInRequired", SignInStatus::kSignInRequired},
                      StatusCase{"DeveloperError", SignInStatus::kDeveloperError},
                      StatusCase{"NetworkError", SignInStatus::kNetworkError},
                      StatusCase{"InternalError", SignInStatus::kInternalError},
                      StatusCase{"Canceled", SignInStatus::kCanceled},
                      StatusCase{"AlreadyInProgress", SignInStatus::kAlreadyInProgress},
                      StatusCase{"Failed", SignInStatus::kFailed},
                      StatusCase{"NotAuthenticated", SignInStatus::kNotAuthenticated}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SignInTest, AnAnswerAfterTheRunHasEndedChangesNothing) {
  GameFixture fixture;
  fixture.Launch();
  // The request is still open when the run ends, so the answer comes to a game that is over.
  fixture.Quit();
  fixture.gameService().Answer(SignInStatus::kSuccess);
  EXPECT_FALSE(fixture.Saved("Authenticated"));
}

}  // namespace
}  // namespace briskal
