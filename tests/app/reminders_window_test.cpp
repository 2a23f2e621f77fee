// The real briskal-slots in a real window under Xvfb with a window manager:
// minimised, restored and closed with real X requests, the notification
// schedule then read back from services.sqlite3 with briskal-prefs.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>

#include "platform/services_database.h"
#include "tests/support/notification_server.h"
#include "tests/support/on_screen.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;

struct Row {
  std::string fireAt;  // local date-time text
  std::string status;
};
using Schedule = std::map<int, Row>;

// briskal-prefs lists `id "fire_at" status "channel" "title" "text"` per line.
Schedule Parse(const std::optional<std::string>& listing) {
  Schedule schedule;
  std::istringstream lines(listing.value_or(""));
  for (std::string line; std::getline(lines, line);) {
    const auto open = line.find('"');
    const auto close = line.find('"', open + 1);
    const auto statusEnd = line.find(' ', close + 2);
    if (open == std::string::npos || close == std::string::npos || statusEnd == std::string::npos)
      continue;
    schedule[std::stoi(line.substr(0, open))] = {line.substr(open + 1, close - open - 1),
                                                 line.substr(close + 2, statusEnd - close - 2)};
  }
  return schedule;
}

// The schedule once the pause has written its last notice, id 2.
Schedule WaitForSchedule(testing::GameWindow& game) {
  const auto listing = testing::WaitFor(
      [&]() -> std::optional<std::string> {
        const auto text = game.Notifications();
        if (text && Parse(text).contains(2)) return text;
        return std::nullopt;
      },
      testing::kPatience);
  return Parse(listing);
}

std::tm LocalFields(std::time_t t) {
  std::tm fields{};
  localtime_r(&t, &fields);
  return fields;
}

std::string LocalText(std::time_t t) {
  const std::tm fields = LocalFields(t);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
  return text;
}

// A saved UTC date-time text as a moment.
std::optional<std::time_t> FromUtcText(const std::optional<std::string>& text) {
  std::tm fields{};
  if (!text || !strptime(text->c_str(), "%Y-%m-%d %H:%M:%S", &fields)) return std::nullopt;
  return timegm(&fields);
}

int DayOfYear(int year, int month, int day) {
  std::tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = 12;
  fields.tm_isdst = -1;
  const std::time_t t = mktime(&fields);
  return LocalFields(t).tm_yday;
}

class RemindersWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!display_.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
    if (!manager_.ready()) GTEST_SKIP() << "needs openbox and xprop";
    ASSERT_TRUE(game_.Open()) << "no window appeared, or the game never started";
  }

  // Minimised as a player does; the schedule the pause wrote, and the clock
  // just before and after.
  Schedule Minimise(std::time_t& before, std::time_t& after) {
    before = std::time(nullptr);
    EXPECT_TRUE(game_.Xdotool("windowminimize %w").has_value());
    Schedule schedule = WaitForSchedule(game_);
    after = std::time(nullptr);
    return schedule;
  }

  const testing::XvfbDisplay display_;
  const testing::WindowManager manager_{display_};
  const testing::TempDirectory data_;
  testing::GameWindow game_{display_, data_.path()};
};

TEST_F(RemindersWindowTest, MinimisedItSchedulesTheRemindersOfThatMoment) {
  std::time_t before = 0, after = 0;
  const Schedule schedule = Minimise(before, after);
  const std::tm today = LocalFields(before);
  const int year = today.tm_year + 1900;

  // The seven yearly greetings: this year's day, or next year's once it has
  // passed, at a whole hour from 12:00 to 20:00.
  const std::tuple<int, int, int> yearly[] = {{1001, 1, 1},  {1002, 2, 14},  {1003, 3, 17},
                                              {1004, 7, 4},  {1005, 10, 31}, {1006, 12, 24},
                                              {1007, 12, 25}};
  for (const auto& [id, month, day] : yearly) {
    ASSERT_TRUE(schedule.contains(id)) << id;
    const bool passed = DayOfYear(year, month, day) < today.tm_yday;
    char date[40] = {};
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", year + (passed ? 1 : 0), month, day);
    const std::string& fireAt = schedule.at(id).fireAt;
    EXPECT_EQ(fireAt.substr(0, 10), date) << id;
    const int hour = std::stoi(fireAt.substr(11, 2));
    EXPECT_GE(hour, 12) << id;
    EXPECT_LE(hour, 20) << id;
    EXPECT_EQ(fireAt.substr(13), ":00:00") << id;
  }

  // The dated greetings: only those still ahead.
  const std::tuple<int, const char*> dated[] = {
      {2301, "2023-01-22"}, {2302, "2023-04-09"}, {2303, "2023-05-14"}, {2304, "2023-06-18"},
      {2305, "2023-11-23"}, {2306, "2023-11-24"}, {2401, "2024-02-10"}, {2402, "2024-03-31"},
      {2403, "2024-05-12"}, {2404, "2024-06-16"}, {2405, "2024-11-28"}, {2406, "2024-11-29"}};
  const std::string todayText = LocalText(before).substr(0, 10);
  for (const auto& [id, date] : dated) {
    if (todayText == date) continue;  // today's depends on the hour drawn
    EXPECT_EQ(schedule.contains(id), todayText < date) << id;
  }

  // The reminders of absence, counted from the minimise.
  const std::pair<int, std::time_t> absence[] = {{3, 259200},  {4, 432000},  {5, 630000},
                                                 {6, 1296000}, {7, 2592000}, {8, 5184000},
                                                 {9, 7776000}};
  for (const auto& [id, delay] : absence) {
    ASSERT_TRUE(schedule.contains(id)) << id;
    EXPECT_GE(schedule.at(id).fireAt, LocalText(before + delay)) << id;
    EXPECT_LE(schedule.at(id).fireAt, LocalText(after + delay)) << id;
  }

  // A first start: the hourly bonus comes 10 minutes after it, the daily one
  // after an hour, both still counting down. Their notices fire then, to the
  // whole second.
  const std::pair<int, const char*> bonuses[] = {{1, "hourly"}, {2, "daily"}};
  for (const auto& [id, key] : bonuses) {
    const auto ready = FromUtcText(game_.Saved(key));
    ASSERT_TRUE(ready.has_value()) << key;
    ASSERT_TRUE(schedule.contains(id)) << id;
    EXPECT_GE(schedule.at(id).fireAt, LocalText(*ready - 1)) << id;
    EXPECT_LE(schedule.at(id).fireAt, LocalText(*ready)) << id;
  }

  EXPECT_EQ(schedule.size(), 16u + static_cast<std::size_t>(std::count_if(
                                       std::begin(dated), std::end(dated),
                                       [&](const auto& d) { return todayText < std::get<1>(d); })));
  for (const auto& [id, row] : schedule)
    if (row.fireAt > LocalText(after)) {
      EXPECT_EQ(row.status, "scheduled") << id;
    }
}

TEST_F(RemindersWindowTest, RestoredItDrawsAgainAndQuittingSchedulesAfresh) {
  std::time_t before = 0, after = 0;
  const Schedule minimised = Minimise(before, after);
  EXPECT_EQ(game_.Saved("Banner1.2"), std::nullopt) << "nothing stamped before the return";

  ASSERT_TRUE(game_.Xdotool("windowactivate %w").has_value());
  // The first return to the foreground stamps the cross-promotion time.
  const auto stamp = testing::WaitFor([&] { return game_.Saved("Banner1.2"); }, testing::kPatience);
  ASSERT_TRUE(stamp.has_value()) << "the restore never reached the game";
  const auto stamped = FromUtcText(stamp);
  ASSERT_TRUE(stamped.has_value()) << *stamp;
  EXPECT_GE(*stamped, before);

  // The machine is drawn again, not a stale or empty frame.
  const auto shot = game_.WaitUntilShows(testing::ShowsTheMachine);
  ASSERT_TRUE(shot) << "the machine was never drawn again";
  shot->Save(testing::ScreenshotPath("restored-after-minimise.png", data_.path()));
  const testing::Rgb colour = shot->At(testing::kSpin);
  EXPECT_GT(colour.r, colour.b) << "the red Spin button shows again";

  // Closed from the foreground, a second on the clock later, so that times
  // counted from the quit tell themselves from those of the minimise.
  std::this_thread::sleep_for(1100ms);
  const std::time_t quit = std::time(nullptr);
  EXPECT_EQ(game_.Quit(), 0) << "the game quits cleanly";
  const Schedule closed = Parse(game_.Notifications());
  ASSERT_TRUE(closed.contains(3));
  EXPECT_GE(closed.at(3).fireAt, LocalText(quit + 259200));
  EXPECT_GT(closed.at(3).fireAt, minimised.at(3).fireAt);
}

TEST_F(RemindersWindowTest, ClosedWhileMinimisedItKeepsTheScheduleOfTheMinimise) {
  std::time_t before = 0, after = 0;
  const Schedule minimised = Minimise(before, after);
  std::this_thread::sleep_for(1100ms);  // a schedule written now would differ
  EXPECT_EQ(game_.Quit(), 0) << "the game quits cleanly";

  // The quit finds the game already in the background and schedules nothing
  // new: the player left at the minimise.
  const Schedule closed = Parse(game_.Notifications());
  ASSERT_EQ(closed.size(), minimised.size());
  for (const auto& [id, row] : minimised) {
    ASSERT_TRUE(closed.contains(id)) << id;
    EXPECT_EQ(closed.at(id).fireAt, row.fireAt) << id;
  }
}

// Destroyed by another program, as `xdotool windowclose` does, the window is
// gone: the game takes that as a quit, schedules the reminders of that
// moment, keeps the window's size and place, and ends well.
TEST_F(RemindersWindowTest, AWindowDestroyedFromOutsideIsAQuit) {
  const std::time_t before = std::time(nullptr);
  ASSERT_TRUE(game_.Xdotool("windowclose %w").has_value());
  EXPECT_EQ(game_.Ended(), 0) << "ended by itself, and well";
  const std::time_t after = std::time(nullptr);
  const Schedule schedule = Parse(game_.Notifications());
  ASSERT_TRUE(schedule.contains(3)) << "the reminders are scheduled";
  EXPECT_GE(schedule.at(3).fireAt, LocalText(before + 259200));
  EXPECT_LE(schedule.at(3).fireAt, LocalText(after + 259200));
  EXPECT_TRUE(schedule.contains(2)) << "up to the daily bonus's notice";
  EXPECT_TRUE(std::filesystem::exists(data_.path() / "window.txt")) << "the window is kept";
}

// A schedule left by an earlier run: one reminder that came due while the
// game was closed, one that comes due a few seconds after the start.
void LeaveSchedule(const std::filesystem::path& data, std::time_t now) {
  ServicesDatabase database = ServicesDatabase::Open(data);
  sqlite::Statement insert;
  ASSERT_EQ(sqlite::Prepare(database.handle(),
                            "INSERT INTO notifications VALUES(?1, 'default_channel', ?2, ?3, ?4, "
                            "'scheduled')",
                            insert),
            SQLITE_OK);
  const std::tuple<int, const char*, const char*, std::time_t> rows[] = {
      {3, "💎Time for a BIG WIN💰💰!", "Tap to Play 💎BRISKAL SLOTS!", now - 3600},
      {4, "💎Feeling lucky🍒?", "Come & Play 💎BRISKAL SLOTS!", now + 8}};
  for (const auto& [id, title, text, fireAt] : rows) {
    sqlite::StatementRun run(insert.get());
    ASSERT_TRUE(run.Bind(1, std::int64_t{id}) && run.Bind(2, title) && run.Bind(3, text) &&
                run.Bind(4, LocalText(fireAt)));
    ASSERT_EQ(run.Step(), SQLITE_DONE);
  }
}

TEST(RemindersDeliveryTest, WhileRunningItShowsWhatComesDueOnTheDesktop) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::NotificationServer desktop;
  if (!desktop.ready()) GTEST_SKIP() << "needs dbus-daemon";
  const testing::TempDirectory data;
  LeaveSchedule(data.path(), std::time(nullptr));

  // The game's session bus is the test's own, whatever this one's is.
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  testing::GameWindow game(display, data.path(), {},
                           {"DBUS_SESSION_BUS_ADDRESS=" + desktop.address()});
  ASSERT_TRUE(game.Open()) << "no window appeared, or the game never started";
  // Missed while closed: delivered at the start, never shown.
  EXPECT_EQ(Parse(game.Notifications())[3].status, "delivered");

  const auto shown = desktop.WaitForShown(1, 30s);
  ASSERT_EQ(shown.size(), 1u) << "the reminder due while the game runs is shown";
  EXPECT_EQ(shown[0].application, "Briskal Slots");
  EXPECT_EQ(shown[0].summary, "💎Feeling lucky🍒?");
  EXPECT_EQ(shown[0].body, "Come & Play 💎BRISKAL SLOTS!");
  EXPECT_TRUE(shown[0].icon.ends_with("icon_cherry.svg")) << shown[0].icon;
  EXPECT_EQ(Parse(game.Notifications())[4].status, "delivered");

  // Leaving schedules the reminders of absence again, under the same ids.
  const std::time_t quit = std::time(nullptr);
  EXPECT_EQ(game.Quit(), 0) << "the game quits cleanly";
  const Schedule schedule = Parse(game.Notifications());
  EXPECT_EQ(schedule.at(3).status, "scheduled");
  EXPECT_GE(schedule.at(3).fireAt, LocalText(quit + 259200));
  EXPECT_EQ(schedule.at(4).status, "scheduled");
  EXPECT_GE(schedule.at(4).fireAt, LocalText(quit + 432000));
  EXPECT_EQ(desktop.shown().size(), 1u) << "each shown once";
}

}  // namespace
}  // namespace briskal
