// The pause hook through the real start scene: what goes to the notification
// service when the game goes to the background, and the cross-promotion check
// when it comes back.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/saved_state.h"
#include "persistence/date_time_text.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using namespace std::chrono;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using testing::FixtureOptions;
using testing::GameFixture;
using ::testing::Not;

// The zone of the player's device: New York in winter.
constexpr seconds kOffset = hours{-5};

local_seconds Local(int y, unsigned mo, unsigned d, int h, int mi = 0, int s = 0) {
  return local_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

// The offset is what local time adds to UTC, so it is taken away here: 10:00 local less -5 h is
// 15:00 UTC. It stays fixed, so the June cases use it as well.
UtcTime Utc(local_seconds local) {
  return UtcTime{sys_seconds{local.time_since_epoch()} - kOffset};
}

// Spells the lines the call log holds, in the order of the ids: "Send" with {1, 2} gives
// "notifications.Send 1" and "notifications.Send 2".
std::vector<std::string> Calls(std::string_view operation, const std::vector<int>& ids) {
  std::vector<std::string> calls;
  for (const int id : ids)
    calls.push_back("notifications." + std::string(operation) + " " + std::to_string(id));
  return calls;
}

// Holds one game per test, built only when the test names its starting moment. Prepare or LaunchAt
// has to run before the other helpers, since fixture() dereferences an empty optional until then.
// A test that needs saved values in place at the start calls Prepare, fills the prefs and launches
// the game itself; the others use LaunchAt.
class PauseHookTest : public ::testing::Test {
 protected:
  // A device whose clock reads `local`; the game not started yet.
  GameFixture& Prepare(local_seconds local, milliseconds fraction = {}) {
    fixture_.emplace(FixtureOptions{.start = Utc(local) + fraction});
    fixture().clock().SetLocalOffset(kOffset);
    return fixture();
  }
  // The game started there; the log holds nothing yet.
  void LaunchAt(local_seconds local, milliseconds fraction = {}) {
    Prepare(local, fraction).Launch();
    // The calls of the start itself would otherwise stand among those of the pause that the tests
    // compare.
    fixture().calls().Clear();
  }
  GameFixture& fixture() { return *fixture_; }
  void Pause(bool paused = true) { fixture().scene().SetPaused(paused); }

  // Null when nothing is scheduled under the id. The pointer leads into the fixture's own map, so
  // copy whatever has to be kept across a later pause.
  [[nodiscard]] const Notification* Scheduled(std::int32_t id) {
    const auto& scheduled = fixture().notifications().scheduled();
    const auto it = scheduled.find(id);
    return it == scheduled.end() ? nullptr : &it->second.notification;
  }
  [[nodiscard]] std::vector<std::string> NotificationCalls() {
    return fixture().calls().Matching({"notifications."});
  }
  [[nodiscard]] local_seconds LocalNow() { return floor<seconds>(fixture().clock().LocalNow()); }

 private:
  std::optional<GameFixture> fixture_;
};

// ---- The yearly greetings --------------------------------------------------

struct YearlyGreeting {
  std::int32_t id;
  unsigned month;
  unsigned day;
};
// A row's position matters: row i takes the i-th hour drawn, so a greeting moved here without the
// same move in the game would be checked against another one's hour.
constexpr YearlyGreeting kYearly[] = {{1001, 1, 1},   {1002, 2, 14},  {1003, 3, 17}, {1004, 7, 4},
                                      {1005, 10, 31}, {1006, 12, 24}, {1007, 12, 25}};
// One draw for each id of kDatedIds.
constexpr int kDatedGreetingCount = 12;

// Each greeting's hour comes from the shared generator, one draw per greeting
// in table order, the dated ones drawing even when they are past.
std::vector<int> GreetingHours(Random generator) {
  // The generator comes by value, so these draws advance a copy and the pause later draws the same
  // hours from the original.
  std::vector<int> hours;
  // R leaves out its upper bound: 12 and 21 yield hours 12 to 20. The yearly greetings draw first,
  // so only the first seven hours are compared with a fire time.
  for (int i = 0; i < 7 + kDatedGreetingCount; ++i) hours.push_back(generator.R(12, 21));
  return hours;
}

struct YearlyCase {
  const char* name;
  local_seconds pausedAt;
  // Greetings whose day of the year has passed, so they go to next year.
  std::vector<std::int32_t> nextYear;
};

class YearlyGreetingTest : public PauseHookTest,
                           public ::testing::WithParamInterface<YearlyCase> {};

TEST_P(YearlyGreetingTest, FallOnThisYearsDayUnlessItHasPassed) {
  const YearlyCase& c = GetParam();
  LaunchAt(c.pausedAt);
  // Taken between start and pause: any draws of the start are over by now, and the pause will use
  // up these.
  const std::vector<int> hours = GreetingHours(fixture().random());
  Pause();

  // Year and day are judged in local time. 2023-12-25 22:00 here is already 03:00 on the 26th in
  // UTC, yet 1007 has to stay on the 25th of this year.
  const int thisYear = static_cast<int>(year_month_day{floor<days>(c.pausedAt)}.year());
  for (std::size_t i = 0; i < std::size(kYearly); ++i) {
    const YearlyGreeting& g = kYearly[i];
    const bool next = std::find(c.nextYear.begin(), c.nextYear.end(), g.id) != c.nextYear.end();
    const Notification* n = Scheduled(g.id);
    ASSERT_NE(n, nullptr) << g.id;
    EXPECT_EQ(n->fireTime, Local(thisYear + (next ? 1 : 0), g.month, g.day, hours[i])) << g.id;
    EXPECT_GE(hours[i], 12);
    EXPECT_LE(hours[i], 20);
  }
}

// At 23:00 on New Year's Day even the latest hour, 20:00, is gone, yet 1001 stays on that day. 1
// March 2024 is day 61 of its year, where a common year has day 60, and 17 March still lies ahead
// of it.
INSTANTIATE_TEST_SUITE_P(
    Moments, YearlyGreetingTest,
    ::testing::Values(
        // 24 and 25 December lie ahead; New Year is next year's.
        YearlyCase{"December20At10", Local(2024, 12, 20, 10), {1001, 1002, 1003, 1004, 1005}},
        // Christmas Day's greeting may already be past, yet it stays on the
        // day: only an earlier day of the year moves to next year.
        YearlyCase{"December25At22", Local(2023, 12, 25, 22), {1001, 1002, 1003, 1004, 1005, 1006}},
        YearlyCase{"NewYearsDayAt23", Local(2025, 1, 1, 23), {}},
        YearlyCase{"March1InALeapYear", Local(2024, 3, 1, 9), {1001, 1002}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The dated greetings ---------------------------------------------------

constexpr std::int32_t kDatedIds[] = {2301, 2302, 2303, 2304, 2305, 2306,
                                      2401, 2402, 2403, 2404, 2405, 2406};

struct DatedCase {
  const char* name;
  local_seconds pausedAt;
  std::vector<std::int32_t> scheduled;
};

class DatedGreetingTest : public PauseHookTest, public ::testing::WithParamInterface<DatedCase> {};

TEST_P(DatedGreetingTest, AreScheduledOnlyWhileTheirTimeIsAhead) {
  const DatedCase& c = GetParam();
  LaunchAt(c.pausedAt);
  Pause();
  std::vector<std::int32_t> scheduled;
  for (const std::int32_t id : kDatedIds)
    if (Scheduled(id)) scheduled.push_back(id);
  EXPECT_EQ(scheduled, c.scheduled);
}

// A greeting due later on the same day still counts as ahead: at 9:00 on Easter Sunday 2402 is
// kept, for its hour is 12 at the earliest, while at 21:00 on Black Friday 2406 is past even if it
// drew 20.
INSTANTIATE_TEST_SUITE_P(
    Moments, DatedGreetingTest,
    ::testing::Values(
        DatedCase{"NewYear2023",
                  Local(2023, 1, 1, 10),
                  {2301, 2302, 2303, 2304, 2305, 2306, 2401, 2402, 2403, 2404, 2405, 2406}},
        DatedCase{"Easter2024", Local(2024, 3, 31, 9), {2402, 2403, 2404, 2405, 2406}},
        // Black Friday morning: the greeting comes between 12:00 and 20:00.
        DatedCase{"BlackFriday2024At10", Local(2024, 11, 29, 10), {2406}},
        DatedCase{"BlackFriday2024At21", Local(2024, 11, 29, 21), {}},
        DatedCase{"December2024", Local(2024, 12, 1, 10), {}}),
    [](const auto& info) { return std::string(info.param.name); });

// By 1 December 2024 all twelve dates are behind. Only the two marked as delivered may cause a
// Cancel, and the calls follow the table's order, 2306 before 2405, though the statuses are set
// the other way round.
TEST_F(PauseHookTest, APastDatedGreetingStillShownAsDeliveredIsCancelledAndNotSentAgain) {
  LaunchAt(Local(2024, 12, 1, 10));
  fixture().notifications().SetStatus(2405, NotificationStatus::kDelivered);
  fixture().notifications().SetStatus(2306, NotificationStatus::kDelivered);
  Pause();
  EXPECT_THAT(fixture().calls().Matching({"notifications.Cancel"}),
              ElementsAreArray(Calls("Cancel", {2306, 2405})));
  for (const std::int32_t id : kDatedIds) EXPECT_EQ(Scheduled(id), nullptr) << id;
}

// ---- Every notification the game sends ---------------------------------------

struct Texts {
  std::int32_t id;
  std::string_view title;
  // A hex escape swallows every hex digit after it, so a literal is split where the next character
  // is one: \x8e followed directly by the B of BRISKAL would be read as \x8eB, while \x8eT needs
  // no split.
  std::string_view text;
};

// Written byte by byte, so that an emoji typed differently shows.
constexpr Texts kTexts[] = {
    {1001, "BRISKAL SLOTS",
     "Lucky New Year\xf0\x9f\x8e\x89 with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {1002, "Happy Valentine's Day\xf0\x9f\x92\x9d!",
     "Come back & Enjoy \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!!"},
    {1003, "BRISKAL SLOTS",
     "\xf0\x9f\x8d\x80"
     "BRISKAL SLOTS is a perfect game to celebrate St. Patrick's Day\xf0\x9f\x8d\x80!"},
    {1004, "BRISKAL SLOTS",
     "Play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS and celebrate the 4th of July\xf0\x9f\x8e\x89!"},
    {1005, "BRISKAL SLOTS",
     "\xf0\x9f\x92\x8e"
     "BRISKAL SLOTS wishes scary BIG win in this Halloween\xf0\x9f\x8e\x83!"},
    {1006, "Happy Holidays\xf0\x9f\x8e\x84!!",
     "Let's make a big win with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {1007, "BRISKAL SLOTS",
     "We hope your Christmas\xf0\x9f\x8e\x81 be lucky with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS! "},
    {2301, "BRISKAL SLOTS",
     "Happy Lunar New Year\xf0\x9f\x8c\x99 with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {2302, "\xf0\x9f\x90\xa3Happy Easter!",
     "Now open and play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {2303, "\xf0\x9f\x92\x90Happy Mother's Day!!",
     "Let's make big luck with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS together! "},
    {2304, "\xf0\x9f\x91\x94Happy Father's Day!!",
     "Your dream will come true with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS! "},
    {2305, "\xf0\x9f\x8e\x81Happy Thanksgiving!",
     "Come and play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!!"},
    {2306, "BRISKAL SLOTS",
     "Enjoy a successful Black Friday\xe2\x9c\xa8 shopping with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {2401, "BRISKAL SLOTS",
     "Happy Lunar New Year\xf0\x9f\x8c\x99 with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {2402, "\xf0\x9f\x90\xa3Happy Easter!",
     "Now open and play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {2403, "\xf0\x9f\x92\x90Happy Mother's Day!!",
     "Let's make big luck with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS together! "},
    {2404, "\xf0\x9f\x91\x94Happy Father's Day!!",
     "Your dream will come true with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS! "},
    {2405, "\xf0\x9f\x8e\x81Happy Thanksgiving!",
     "Come and play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!!"},
    {2406, "BRISKAL SLOTS",
     "Enjoy a successful Black Friday\xe2\x9c\xa8 shopping with \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {3, "\xf0\x9f\x92\x8eTime for a BIG WIN\xf0\x9f\x92\xb0\xf0\x9f\x92\xb0!",
     "Tap to Play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {4,
     "\xf0\x9f\x92\x8e"
     "Feeling lucky\xf0\x9f\x8d\x92?",
     "Come & Play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {5,
     "\xf0\x9f\x92\x8e"
     "FREE CREDITS are ready!",
     "Tap to Play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {6, "\xf0\x9f\x92\x8eLucky Today?!",
     "Come & Play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {7,
     "\xf0\x9f\x92\x8e"
     "ALL REELS are ready to SPIN!",
     "Tap to Play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {8, "\xf0\x9f\x92\x8eTime to SPIN for a BIG WIN\xf0\x9f\x92\xb0\xf0\x9f\x92\xb0!",
     "Come & Play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {9,
     "\xf0\x9f\x92\x8eWIN Triple Sevens7\xef\xb8\x8f\xe2\x83\xa3"
     "7\xef\xb8\x8f\xe2\x83\xa3"
     "7\xef\xb8\x8f\xe2\x83\xa3 NOW!",
     "Tap to Play \xf0\x9f\x92\x8e"
     "BRISKAL SLOTS!"},
    {1,
     "\xf0\x9f\x92\x8e"
     "Free Credits\xf0\x9f\x8e\x81 are now available!",
     "\xf0\x9f\x92\x8eTap to Play!"},
    {2,
     "\xf0\x9f\x92\x8e"
     "250 Bonus Credits\xf0\x9f\x8e\x81 are now available!",
     "\xf0\x9f\x92\x8eTap to Play!"},
};

TEST_F(PauseHookTest, SendsEveryNotificationInOrderWithItsOwnTitleAndText) {
  // First start on New Year's Day 2023: every greeting lies ahead and both
  // bonuses count down.
  LaunchAt(Local(2023, 1, 1, 10));
  Pause();

  // Yearly greetings, dated ones, the reminders 3 to 9 and last the bonus notices 1 and 2. Nothing
  // is scheduled before the first pause, so each call is a Send, and the exact match also rules
  // out stray cancels and updates.
  std::vector<int> order;
  for (const Texts& t : kTexts) order.push_back(t.id);
  EXPECT_THAT(NotificationCalls(), ElementsAreArray(Calls("Send", order)));
  for (const Texts& t : kTexts) {
    const auto& scheduled = fixture().notifications().scheduled();
    // Ends the test here rather than let at() throw on a missing id.
    ASSERT_TRUE(scheduled.contains(t.id)) << t.id;
    const auto& [n, channel] = scheduled.at(t.id);
    EXPECT_EQ(n.title, t.title) << t.id;
    EXPECT_EQ(n.text, t.text) << t.id;
    EXPECT_EQ(channel, "default_channel");
    EXPECT_EQ(n.smallIcon, "icon_0");
    EXPECT_EQ(n.largeIcon, "icon_1");
    EXPECT_EQ(n.number, 100);
    EXPECT_EQ(n.style, NotificationStyle::kNone);
  }
}

// ---- The reminders of absence and the bonus notices --------------------------

TEST_F(PauseHookTest, RemindersOfAbsenceCountFromThePause) {
  // The 0.3 s must not show in the fire times: they count from 10:00:00, so id 5, at 7 days and 7
  // hours, is due on 2024-06-08 at 17:00:00.
  LaunchAt(Local(2024, 6, 1, 10), milliseconds{300});
  Pause();
  const std::pair<std::int32_t, seconds> delays[] = {
      {3, days{3}},  {4, days{5}}, {5, days{7} + hours{7}}, {6, days{15}}, {7, days{30}},
      {8, days{60}}, {9, days{90}}};
  for (const auto& [id, delay] : delays) {
    ASSERT_NE(Scheduled(id), nullptr) << id;
    EXPECT_EQ(Scheduled(id)->fireTime, Local(2024, 6, 1, 10) + delay) << id;
  }
}

struct BonusCase {
  const char* name;
  milliseconds hourlyIn;  // from the pause; the pause is at a whole second + 0.3 s
  // Negative, like hourlyIn, when the bonus was ready before the pause.
  milliseconds dailyIn;
  std::optional<seconds> hourlyDelay;  // id 1's fire time from the pause, if sent
  std::optional<seconds> dailyDelay;   // id 2's
};

class BonusNoticeTest : public PauseHookTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusNoticeTest, FireWhenTheBonusIsReadyInWholeSeconds) {
  const BonusCase& c = GetParam();
  // The saved bonus times are whole seconds; the clock is 0.3 s past one.
  GameFixture& f = Prepare(Local(2024, 6, 1, 10), milliseconds{300});
  // The saved times are reckoned from this moment, so the clock has to read the same at the pause
  // below. They go into the prefs before Launch, so that the game starts with them.
  const UtcTime pause = f.clock().UtcNow();
  // Saving drops the fraction. Five hours from 15:00:00.3 UTC is stored as 20:00:00, which is
  // 17999.7 s away and gives a delay of 17999 s, the hours{5} - seconds{1} of the first case. 25
  // min 30.7 s lands on the whole second 15:25:31, so there only the delay itself is cut, from
  // 1530.7 to 1530.
  f.prefs().SetString(SavedKey::hourly, FormatDateTime(pause + c.hourlyIn));
  f.prefs().SetString(SavedKey::daily, FormatDateTime(pause + c.dailyIn));
  f.Launch();
  Pause();

  // An absent notice becomes nullopt, so one comparison covers both whether it was sent and when.
  const auto fireTime = [&](std::int32_t id) -> std::optional<seconds> {
    if (const Notification* n = Scheduled(id)) return n->fireTime - Local(2024, 6, 1, 10);
    return std::nullopt;
  };
  EXPECT_EQ(fireTime(1), c.hourlyDelay);
  EXPECT_EQ(fireTime(2), c.dailyDelay);
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, BonusNoticeTest,
    ::testing::Values(
        // 25 min 30.7 s ahead: 1530 whole seconds.
        BonusCase{"HourlyIn25Min30_7s", minutes{25} + seconds{30} + milliseconds{700}, hours{5},
                  seconds{1530}, hours{5} - seconds{1}},
        BonusCase{"DailyIn23h59m59_7s", minutes{10}, hours{24} - milliseconds{300},
                  minutes{10} - seconds{1}, seconds{86399}},
        // Ready: no notice.
        BonusCase{"DailyReady", minutes{10}, -minutes{1}, minutes{10} - seconds{1}, std::nullopt},
        BonusCase{"BothReady", -hours{2}, -milliseconds{300}, std::nullopt, std::nullopt},
        // Not ready, but under a whole second away: a delay of 0 sends nothing.
        BonusCase{"HourlyInAFractionOfASecond", milliseconds{700}, hours{1}, std::nullopt,
                  hours{1} - seconds{1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseHookTest, ANoticeOfAnEarlierPauseIsLeftAloneOnceTheBonusIsReady) {
  LaunchAt(Local(2024, 6, 1, 10));
  Pause();  // the first start: the daily bonus is an hour away
  ASSERT_NE(Scheduled(2), nullptr);
  // A copy, since the next pause could change the entry.
  const local_seconds earlier = Scheduled(2)->fireTime;
  Pause(false);
  fixture().AdvanceClock(hours{2});
  fixture().calls().Clear();
  Pause();
  // The space keeps the check to id 2 itself; a bare "2" would also hit 1002 or 2302.
  for (const std::string& call : NotificationCalls()) EXPECT_THAT(call, Not(EndsWith(" 2")));
  EXPECT_EQ(Scheduled(2)->fireTime, earlier);
}

TEST_F(PauseHookTest, ASecondPauseAnHourLaterUpdatesEveryIdInPlace) {
  LaunchAt(Local(2024, 6, 1, 10));
  Pause();
  const std::vector<std::string> first = NotificationCalls();
  Pause(false);
  fixture().AdvanceClock(hours{1});
  fixture().calls().Clear();
  Pause();

  // The same ids, each now updated in place, but for the bonus notices: both
  // bonuses of the first start (10 minutes and an hour) are ready by now.
  std::vector<std::string> updated;
  // Keeps the id after the last space and swaps the operation: "notifications.Send 1001" turns
  // into "notifications.Update 1001".
  for (const std::string& call : first)
    updated.push_back("notifications.Update " + call.substr(call.rfind(' ') + 1));
  // Guards the end() - 2 below. The check after it makes sure that the two lines cut off are the
  // bonus notices and no others.
  ASSERT_GE(first.size(), 2u);
  ASSERT_EQ(std::vector(first.end() - 2, first.end()), Calls("Send", {1, 2}));
  updated.resize(updated.size() - 2);
  EXPECT_THAT(NotificationCalls(), ElementsAreArray(updated));
  // The absence counts anew from the second pause, from 11:00 rather than 10:00.
  EXPECT_EQ(Scheduled(3)->fireTime, Local(2024, 6, 1, 11) + days{3});
}

// ---- Back in the foreground --------------------------------------------------

struct ReturnCase {
  const char* name;
  std::optional<std::string> stamp;  // "Banner1.2" before the return, as saved
  bool fetches;
  bool stampedNow;  // "Banner1.2" is the return's own time afterwards
};

class ForegroundTest : public PauseHookTest, public ::testing::WithParamInterface<ReturnCase> {};

// The limit is exclusive: at 15:00:00 a stamp of 11:00:00 is exactly four hours old and fetches
// nothing, while one of 10:59:59 does. A stamp that is absent or unreadable is replaced by the
// present time without a fetch; a readable one stays as it is, even when a banner is fetched.
TEST_P(ForegroundTest, FetchesABannerOnlyFourHoursAfterTheStamp) {
  const ReturnCase& c = GetParam();
  LaunchAt(Local(2024, 6, 1, 10));
  // Without a value nothing is written here, so the return finds no stamp.
  if (c.stamp) fixture().prefs().SetString(SavedKey::Banner, *c.stamp);
  Pause();
  // Drops the pause's own notification calls, which would defeat the check that coming back
  // schedules nothing.
  fixture().calls().Clear();
  Pause(false);

  const std::string now = FormatDateTime(fixture().clock().UtcNow());
  EXPECT_EQ(fixture().Saved(SavedKey::Banner), c.stampedNow ? now : c.stamp);
  EXPECT_FALSE(fixture().calls().Contains("notifications.")) << "coming back schedules nothing";
  EXPECT_EQ(fixture().calls().Contains("http.Get "), c.fetches);
}

// The return is at 2024-06-01 15:00:00 UTC.
INSTANTIATE_TEST_SUITE_P(
    Stamps, ForegroundTest,
    ::testing::Values(ReturnCase{"NoStamp", std::nullopt, false, true},
                      ReturnCase{"EmptyStamp", "", false, true},
                      ReturnCase{"FourHoursAgo", "2024-06-01 11:00:00", false, false},
                      ReturnCase{"FourHoursAndOneSecondAgo", "2024-06-01 10:59:59", true, false},
                      ReturnCase{"ADayAgo", "2024-05-31 15:00:00", true, false},
                      // Not a date-time at all: the interval starts afresh.
                      ReturnCase{"Unreadable", "yesterday", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first return finds no stamp and saves 15:00:00 UTC. The second comes at 19:00:01, one second
// past the limit, and fetches.
TEST_F(PauseHookTest, TheStampOfTheFirstReturnStartsTheFourHours) {
  LaunchAt(Local(2024, 6, 1, 10));
  Pause();
  Pause(false);
  fixture().calls().Clear();
  Pause();
  fixture().AdvanceClock(hours{4} + seconds{1});
  Pause(false);
  EXPECT_TRUE(fixture().calls().Contains("http.Get "));
  EXPECT_EQ(fixture().Saved(SavedKey::Banner), "2024-06-01 15:00:00") << "kept as it was";
}

}  // namespace
}  // namespace briskal
