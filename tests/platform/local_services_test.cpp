#include <gtest/gtest.h>

#include <chrono>

#include "engine/clock.h"
#include "platform/local_game_service.h"
#include "platform/local_notifications.h"

namespace briskal {
namespace {

using namespace std::chrono;

TEST(LocalNotificationsTest, ANotificationIsScheduledUntilItsTimeThenDelivered) {
  ManualClock clock(sys_days{year{2024} / 6 / 1}, hours{2});
  LocalNotifications service(clock);
  NotificationChannel channel;
  channel.id = "default_channel";
  service.RegisterChannel(channel);
  Notification n;
  n.fireTime = floor<seconds>(clock.LocalNow()) + minutes{5};

  EXPECT_EQ(service.CheckStatus(1), NotificationStatus::kUnknown);
  service.Send(n, "default_channel", 1);
  EXPECT_EQ(service.CheckStatus(1), NotificationStatus::kScheduled);
  clock.Advance(minutes{5});
  EXPECT_EQ(service.CheckStatus(1), NotificationStatus::kDelivered);

  n.fireTime += hours{1};
  service.Update(n, 1, "default_channel");
  EXPECT_EQ(service.CheckStatus(1), NotificationStatus::kScheduled);
  service.Cancel(1);
  EXPECT_EQ(service.CheckStatus(1), NotificationStatus::kUnknown);
}

TEST(LocalNotificationsTest, AnUnregisteredChannelSchedulesNothing) {
  ManualClock clock(sys_days{year{2024} / 6 / 1});
  LocalNotifications service(clock);
  service.Send(Notification{}, "elsewhere", 7);
  EXPECT_EQ(service.CheckStatus(7), NotificationStatus::kUnknown);
}

TEST(LocalGameServiceTest, SignsInAndOnlyThenKeepsReports) {
  LocalGameService service;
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
