// The desktop's notification schedule in services.sqlite3, on a clock the
// test moves.

#include "platform/local_notifications.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/log_capture.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;

// The one channel Open registers, so a Send or Update naming it is kept.
constexpr std::string_view kChannel = "default_channel";
// The device runs two hours ahead of UTC.
constexpr seconds kOffset = hours{2};

// Keeps title and text of each Show in call order, so a test can check the order and that nothing
// was shown twice.
class RecordingDisplay final : public NotificationDisplay {
 public:
  void Show(std::string_view title, std::string_view text) override {
    shown.emplace_back(title, text);
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

// Builds a notification due at a local time in whole seconds. The default text lets a test that
// cares only about titles match Pair(title, "text").
Notification At(local_seconds fireTime, std::string title, std::string text = "text") {
  Notification n;
  n.title = std::move(title);
  n.text = std::move(text);
  n.fireTime = fireTime;
  return n;
}

// The rows as a reader of the file sees them: id, channel, title, text, fire_at, status.
std::vector<std::string> Rows(const ServicesDatabase& database) {
  sqlite::Statement statement;
  // EXPECT and not ASSERT, because ASSERT can only leave a function that returns void.
  EXPECT_EQ(sqlite::Prepare(database.handle(),
                            "SELECT id, channel, title, text, fire_at, status FROM notifications "
                            "ORDER BY id",
                            statement),
            SQLITE_OK);
  std::vector<std::string> rows;
  sqlite::StatementRun run(statement.get());
  while (run.Step() == SQLITE_ROW) {
    std::string row = std::to_string(run.Int64(0));
    // The id was read as a number from column 0, so the loop joins the other five, columns 1 to 5,
    // as text.
    for (int column = 1; column < 6; ++column) row += " | " + run.Text(column);
    rows.push_back(row);
  }
  return rows;
}

class LocalNotificationsTest : public ::testing::Test {
 protected:
  // Every test begins with a running service. Calling Open again later plays a restart:
  // directory_, clock_ and display_ live on, while the database and service are made anew.
  LocalNotificationsTest() { Open(); }

  // The game starting: the file opened, the service made, the channel registered.
  LocalNotifications& Open() {
    // The service was made over *database_, so it goes first, and the old database goes before the
    // same folder is opened again. On the first call both are null and the resets do nothing.
    service_.reset();
    database_.reset();
    database_ = std::make_unique<ServicesDatabase>(ServicesDatabase::Open(directory_.path()));
    service_ = std::make_unique<LocalNotifications>(*database_, clock_, display_);
    NotificationChannel channel;
    channel.id = kChannel;
    service_->RegisterChannel(channel);
    return *service_;
  }
  // Fire times are whole seconds but the clock starts half a second past one, so 10:00:00.500 is
  // cut to 10:00:00.
  [[nodiscard]] local_seconds LocalNow() const { return floor<seconds>(clock_.LocalNow()); }

  // Declared first and so destroyed last: the service and the database are gone before the folder
  // is.
  testing::TempDirectory directory_;
  // 2024-06-01 10:00:00.500 local time.
  ManualClock clock_{sys_days{year{2024} / 6 / 1} + hours{8} + milliseconds{500}, kOffset};
  RecordingDisplay display_;
  std::unique_ptr<ServicesDatabase> database_;
  std::unique_ptr<LocalNotifications> service_;
};

TEST_F(LocalNotificationsTest, KeepsOneRowPerIdWithItsLocalFireTime) {
  LocalNotifications& service = *service_;
  EXPECT_EQ(service.CheckStatus(3), NotificationStatus::kUnknown);

  // Sent at 10:00 on 1 June for three days later, the row reads 10:00 on 4 June, the local hour
  // and not 08:00 UTC. The emoji check that title bytes beyond ASCII come back unchanged.
  service.Send(At(LocalNow() + days{3}, "💎Time for a BIG WIN💰💰!", "Tap to Play"), kChannel, 3);
  EXPECT_EQ(service.CheckStatus(3), NotificationStatus::kScheduled);
  EXPECT_THAT(Rows(*database_),
              ElementsAre("3 | default_channel | 💎Time for a BIG WIN💰💰! | Tap to Play | "
                          "2024-06-04 10:00:00 | scheduled"));

  // An update under the same id replaces every field of the row and adds no second one.
  service.Update(At(LocalNow() + days{5}, "later", "again"), 3, kChannel);
  EXPECT_EQ(service.CheckStatus(3), NotificationStatus::kScheduled);
  EXPECT_THAT(Rows(*database_),
              ElementsAre("3 | default_channel | later | again | 2024-06-06 10:00:00 | scheduled"));

  service.Cancel(3);
  EXPECT_EQ(service.CheckStatus(3), NotificationStatus::kUnknown);
  EXPECT_THAT(Rows(*database_), IsEmpty());
  service.Cancel(3);  // nothing there: nothing happens
}

TEST_F(LocalNotificationsTest, AChannelNobodyRegisteredSchedulesNothing) {
  // Open registered only default_channel, so neither a new notification nor an update may leave a
  // row under id 7.
  service_->Send(At(LocalNow() + hours{1}, "lost"), "elsewhere", 7);
  service_->Update(At(LocalNow() + hours{1}, "lost"), 7, "elsewhere");
  EXPECT_EQ(service_->CheckStatus(7), NotificationStatus::kUnknown);
  EXPECT_THAT(Rows(*database_), IsEmpty());
}

TEST_F(LocalNotificationsTest, ShowsWhatComesDueWhileRunningOnceInFireOrder) {
  LocalNotifications& service = *service_;
  service.Send(At(LocalNow() + minutes{10}, "second"), kChannel, 1);
  service.Send(At(LocalNow() + minutes{5}, "first"), kChannel, 9);
  service.Send(At(LocalNow() + hours{1}, "later"), kChannel, 2);

  // The clock now reads 10:09:59.500 local: past the one due at 10:05:00, half a second short of
  // the one due at 10:10:00.
  clock_.Advance(minutes{10} - seconds{1});
  service.DeliverDue();
  EXPECT_THAT(display_.shown, ElementsAre(Pair("first", "text")));
  clock_.Advance(seconds{1});
  service.DeliverDue();
  // The second call finds the row already delivered and must not show it again.
  service.DeliverDue();
  EXPECT_THAT(display_.shown, ElementsAre(Pair("first", "text"), Pair("second", "text")));

  EXPECT_EQ(service.CheckStatus(9), NotificationStatus::kDelivered);
  EXPECT_EQ(service.CheckStatus(1), NotificationStatus::kDelivered);
  EXPECT_EQ(service.CheckStatus(2), NotificationStatus::kScheduled);
}

TEST_F(LocalNotificationsTest, ComparesTheFireTimeWithLocalTime) {
  // Due at 10:30 local, which is 08:30 UTC: a comparison in UTC would wait
  // two hours longer.
  service_->Send(At(LocalNow() + minutes{30}, "local"), kChannel, 5);
  clock_.Advance(minutes{30});
  service_->DeliverDue();
  EXPECT_THAT(display_.shown, ElementsAre(Pair("local", "text")));
}

TEST_F(LocalNotificationsTest, WhatCameDueWhileClosedIsDeliveredUnshownAtTheNextStart) {
  service_->Send(At(LocalNow() + days{3}, "missed"), kChannel, 3);
  service_->Send(At(LocalNow() + days{5}, "ahead"), kChannel, 4);
  // Only the service ends here; Open replaces the database after the clock has moved.
  service_.reset();  // the game quits

  // Local time becomes 5 June 10:00:00.500, after id 3 was due on 4 June and before id 4 is due on
  // 6 June.
  clock_.Advance(days{4});
  LocalNotifications& service = Open();
  // No DeliverDue has run since the restart, so the status changed within Open.
  EXPECT_EQ(service.CheckStatus(3), NotificationStatus::kDelivered);
  EXPECT_EQ(service.CheckStatus(4), NotificationStatus::kScheduled);
  EXPECT_THAT(display_.shown, IsEmpty());

  // The one still ahead is shown when its time comes in this run.
  clock_.Advance(days{1});
  service.DeliverDue();
  EXPECT_THAT(display_.shown, ElementsAre(Pair("ahead", "text")));
}

TEST_F(LocalNotificationsTest, TwoCopiesOfTheGameOnOneScheduleShowANotificationOnce) {
  ServicesDatabase other = ServicesDatabase::Open(directory_.path());
  // A second service on its own connection, sharing the clock and the display. It sends nothing
  // itself, so it registers no channel.
  LocalNotifications second(other, clock_, display_);
  service_->Send(At(LocalNow() + minutes{1}, "once"), kChannel, 1);
  clock_.Advance(minutes{1});
  service_->DeliverDue();
  // Only the shared file can tell this service that the row was delivered: it was made before the
  // Send and never heard of the delivery by the first.
  second.DeliverDue();
  EXPECT_THAT(display_.shown, ElementsAre(Pair("once", "text")));
}

TEST_F(LocalNotificationsTest, ABatchsWritesReachTheFileTogetherAtItsEnd) {
  // A connection of its own sees only what has been committed, which is what tells a batch still
  // open from one that has ended.
  const ServicesDatabase reader = ServicesDatabase::Open(directory_.path());
  {
    // The batch lasts as long as this object. At the closing brace inner is destroyed before it,
    // as locals go in reverse order.
    const auto batch = service_->BeginBatch();
    service_->Send(At(LocalNow() + days{3}, "three"), kChannel, 3);
    service_->Send(At(LocalNow() + days{5}, "five"), kChannel, 4);
    EXPECT_EQ(service_->CheckStatus(4), NotificationStatus::kScheduled) << "seen by its writer";
    EXPECT_THAT(Rows(reader), IsEmpty()) << "not yet by another";
    // A batch within a batch changes nothing.
    const auto inner = service_->BeginBatch();
    // Id 3 is sent and cancelled within the same batch, so the reader finds id 4 alone afterwards.
    service_->Cancel(3);
  }
  EXPECT_THAT(Rows(reader), ElementsAre(::testing::StartsWith("4 | ")));
}

TEST_F(LocalNotificationsTest, AStatusOfNoKnownFormReadsAsUnknown) {
  // Raw SQL puts in a status the service does not know. ASSERT matters: without the row
  // CheckStatus would also say kUnknown, and the check below would prove nothing.
  ASSERT_EQ(sqlite3_exec(database_->handle(),
                         "INSERT INTO notifications VALUES(6, 'default_channel', 't', 'x', "
                         "'2024-06-01 11:00:00', 'shown?')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(service_->CheckStatus(6), NotificationStatus::kUnknown);
  // Sending under the id takes the slot over.
  service_->Send(At(LocalNow() + hours{2}, "new"), kChannel, 6);
  EXPECT_EQ(service_->CheckStatus(6), NotificationStatus::kScheduled);
}

TEST_F(LocalNotificationsTest, ADamagedFileIsSetAsideAndTheScheduleStartsAfresh) {
  // Both must be gone before the file is overwritten, so that no open connection still works on
  // the old contents.
  service_.reset();
  database_.reset();
  const fs::path file = directory_.path() / ServicesDatabase::kFileName;
  {
    // The inner block closes the stream, so the damage is on disk before Open reads the file.
    std::ofstream damaged(file, std::ios::binary | std::ios::trunc);
    // The opening text is the one SQLite files start with, but filler follows where the rest of
    // the header belongs.
    damaged << "SQLite format 3" << std::string(4096, '\x7f');
  }
  // Made before Open, so that what is logged while opening is captured.
  const testing::LogCapture log;
  LocalNotifications& service = Open();
  EXPECT_EQ(service.CheckStatus(3), NotificationStatus::kUnknown);
  service.Send(At(LocalNow() + days{3}, "fresh"), kChannel, 3);
  EXPECT_EQ(service.CheckStatus(3), NotificationStatus::kScheduled);
  EXPECT_TRUE(database_->persistent());

  // The damaged file must be kept under a new name and not deleted, and exactly once.
  int setAside = 0;
  for (const auto& entry : fs::directory_iterator(directory_.path()))
    if (entry.path().filename().string().starts_with("services.sqlite3.corrupt-")) ++setAside;
  EXPECT_EQ(setAside, 1);
  EXPECT_FALSE(log.errors().empty()) << "setting the file aside is logged";
}

}  // namespace
}  // namespace briskal
