/*
 * Checks that LocalGameService refuses reports before Authenticate and accepts them after it.
 */
#include <gtest/gtest.h>

#include "platform/local_game_service.h"

namespace briskal {
namespace {

TEST(LocalGameServiceTest, SignsInAndOnlyThenKeepsReports) {
  LocalGameService service;
  // Starts as the opposite of the expected answer, so the check also fails if the callback has not
  // run by the time ReportScore returns.
  bool accepted = true;
  service.ReportScore(10, "board", [&](bool ok) { accepted = ok; });
  EXPECT_FALSE(accepted) << "not signed in yet";

  SignInStatus status = SignInStatus::kFailed;
  service.Authenticate(SignInInteractivity::kNoPrompt, [&](SignInStatus s) { status = s; });
  EXPECT_EQ(status, SignInStatus::kSuccess);
  EXPECT_TRUE(service.IsAuthenticated());
  service.ReportProgress("achievement", 100, [&](bool ok) { accepted = ok; });
  EXPECT_TRUE(accepted);
}

}  // namespace
}  // namespace briskal
