// services.sqlite3 held by another program: a second connection that holds
// the write lock (BEGIN EXCLUSIVE), or one that only reads and so holds a
// shared lock that keeps every commit out. The services answer as if the
// file had taken their writes, and save them at the next chance.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "persistence/date_time_text.h"
#include "platform/local_game_service.h"
#include "platform/local_notifications.h"
#include "platform/services_database.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using namespace std::chrono;
using ::testing::ElementsAre;
using ::testing::Pair;

constexpr std::string_view kChannel = "default_channel";

enum class Hold { kWriter, kReader };

std::string HoldName(const ::testing::TestParamInfo<Hold>& info) {
  return info.param == Hold::kWriter ? "Writer" : "Reader";
}

// Another program with the file open, holding its lock until Release.
class OtherProgram {
 public:
  OtherProgram(const std::filesystem::path& file, Hold hold) {
    sqlite3* raw = nullptr;
    EXPECT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    database_.reset(raw);
    // A reader's transaction keeps its shared lock from its first read on.
    const char* sql = hold == Hold::kWriter
                          ? "BEGIN EXCLUSIVE"
                          : "BEGIN; SELECT count(*) FROM notifications, achievements";
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void Release() { sqlite3_exec(database_.get(), "COMMIT", nullptr, nullptr, nullptr); }

 private:
  sqlite::Database database_;
};

class RecordingDisplay final : public NotificationDisplay {
 public:
  void Show(std::string_view title, std::string_view text) override {
    shown.emplace_back(title, text);
  }
  std::vector<std::pair<std::string, std::string>> shown;
};

class ServicesLockTest : public ::testing::TestWithParam<Hold> {
 protected:
  ServicesLockTest() {
    NotificationChannel channel;
    channel.id = kChannel;
    notifications.RegisterChannel(channel);
  }

  [[nodiscard]] std::filesystem::path File() const {
    return directory.path() / ServicesDatabase::kFileName;
  }
  void Send(std::int32_t id, seconds after, std::string title) {
    Notification n;
    n.title = std::move(title);
    n.text = "text";
    n.fireTime = floor<seconds>(clock.LocalNow()) + after;
    notifications.Send(n, kChannel, id);
  }
  // What the file holds, read by a connection of its own: "id status".
  [[nodiscard]] std::vector<std::string> RowsInTheFile() const {
    const ServicesDatabase reader = ServicesDatabase::Open(directory.path());
    sqlite::Statement statement;
    EXPECT_EQ(sqlite::Prepare(reader.handle(),
                              "SELECT id, status FROM notifications ORDER BY id", statement),
              SQLITE_OK);
    std::vector<std::string> rows;
    sqlite::StatementRun run(statement.get());
    while (run.Step() == SQLITE_ROW) rows.push_back(std::to_string(run.Int64(0)) + " " + run.Text(1));
    return rows;
  }

  testing::TempDirectory directory;
  ManualClock clock{sys_days{year{2024} / 6 / 1} + hours{8}, hours{2}};
  RecordingDisplay display;
  ServicesDatabase database = ServicesDatabase::Open(directory.path());
  LocalNotifications notifications{database, clock, display};
  LocalGameService gameService{database, clock, FormatDateTime};
};

TEST_P(ServicesLockTest, APauseWhileTheFileIsHeldIsSavedAtTheNextCheck) {
  OtherProgram other(File(), GetParam());
  {
    const auto pause = notifications.BeginBatch();
    Send(3, days{3}, "three");
    Send(4, days{5}, "five");
  }
  // The service answers from what it keeps.
  EXPECT_EQ(notifications.CheckStatus(3), NotificationStatus::kScheduled);
  EXPECT_TRUE(notifications.HasPending());
  notifications.DeliverDue();  // a check while the file is still held
  EXPECT_TRUE(notifications.HasPending());

  other.Release();
  notifications.DeliverDue();
  EXPECT_FALSE(notifications.HasPending());
  EXPECT_THAT(RowsInTheFile(), ElementsAre("3 scheduled", "4 scheduled"));
}

TEST_P(ServicesLockTest, WhatComesDueWhileTheFileIsHeldIsShownOnceAndMarkedAfterwards) {
  Send(1, minutes{1}, "once");
  OtherProgram other(File(), GetParam());
  clock.Advance(minutes{1});
  notifications.DeliverDue();
  notifications.DeliverDue();
  other.Release();
  notifications.DeliverDue();
  notifications.DeliverDue();
  EXPECT_THAT(display.shown, ElementsAre(Pair("once", "text")));
  EXPECT_EQ(notifications.CheckStatus(1), NotificationStatus::kDelivered);
  EXPECT_THAT(RowsInTheFile(), ElementsAre("1 delivered"));
}

TEST_P(ServicesLockTest, ADueReminderSentWhileTheFileIsHeldIsShownFromMemory) {
  OtherProgram other(File(), GetParam());
  Send(2, seconds{30}, "soon");
  clock.Advance(seconds{30});
  notifications.DeliverDue();
  notifications.DeliverDue();
  EXPECT_THAT(display.shown, ElementsAre(Pair("soon", "text")));
  other.Release();
  notifications.DeliverDue();
  EXPECT_THAT(display.shown, ElementsAre(Pair("soon", "text")));
  EXPECT_THAT(RowsInTheFile(), ElementsAre("2 delivered"));
}

TEST_P(ServicesLockTest, AReportWhileTheFileIsHeldCountsAtOnceAndIsSavedAtTheNextChance) {
  OtherProgram other(File(), GetParam());
  std::optional<bool> answered;
  gameService.ReportProgress("ach", 50, [&](bool ok) { answered = ok; });
  gameService.ReportScore(70, "board", {});
  gameService.ReportScore(60, "board", {});
  EXPECT_EQ(answered, true);
  EXPECT_TRUE(gameService.HasPending());
  EXPECT_EQ(gameService.FindScore("board")->best, 70);

  other.Release();
  EXPECT_TRUE(gameService.SavePending());
  ServicesDatabase again = ServicesDatabase::Open(directory.path());
  const LocalGameService reader(again, clock, FormatDateTime);
  EXPECT_DOUBLE_EQ(reader.FindAchievement("ach")->percent, 50);
  EXPECT_EQ(reader.FindScore("board")->best, 70);
  EXPECT_EQ(reader.FindScore("board")->updated, "2024-06-01 08:00:00");
}

TEST_P(ServicesLockTest, QuittingWhileTheFileStaysHeldGivesUpAfterItsPatience) {
  OtherProgram other(File(), GetParam());
  const sqlite::Patience patience(database.handle(), milliseconds{50});
  {
    const auto pause = notifications.BeginBatch();
    Send(3, days{3}, "three");
  }
  EXPECT_FALSE(notifications.SavePending());
  EXPECT_EQ(notifications.CheckStatus(3), NotificationStatus::kScheduled);
}

INSTANTIATE_TEST_SUITE_P(ServicesLock, ServicesLockTest,
                         ::testing::Values(Hold::kWriter, Hold::kReader), HoldName);

}  // namespace
}  // namespace briskal
