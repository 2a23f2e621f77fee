#include <chrono>
#include <string>

#include "core/game.h"
#include "persistence/date_time_text.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;

// The date is "YYYY-MM-DD", or "xxxx-MM-DD" for a greeting that recurs each year. It carries no
// hour: SendNotification draws one at random.
struct DatedReminder {
  std::int32_t id;
  std::string_view fireDate;
  std::string_view title;
  std::string_view text;
};

// The delay counts from the moment of the pause; 259200 seconds are three days.
struct DelayedReminder {
  std::int32_t id;
  std::int64_t delaySecond;
  std::string_view title;
  std::string_view text;
};

// Holidays of every year.
constexpr DatedReminder kYearlyGreetings[] = {
    {1001, "xxxx-01-01", Game::PROJECT_NAME, "Lucky New Year🎉 with 💎BRISKAL SLOTS!"},
    {1002, "xxxx-02-14", "Happy Valentine's Day💝!", "Come back & Enjoy 💎BRISKAL SLOTS!!"},
    {1003, "xxxx-03-17", Game::PROJECT_NAME,
     "🍀BRISKAL SLOTS is a perfect game to celebrate St. Patrick's Day🍀!"},
    {1004, "xxxx-07-04", Game::PROJECT_NAME, "Play 💎BRISKAL SLOTS and celebrate the 4th of July🎉!"},
    {1005, "xxxx-10-31", Game::PROJECT_NAME,
     "💎BRISKAL SLOTS wishes scary BIG win in this Halloween🎃!"},
    {1006, "xxxx-12-24", "Happy Holidays🎄!!", "Let's make a big win with 💎BRISKAL SLOTS!"},
    {1007, "xxxx-12-25", Game::PROJECT_NAME,
     "We hope your Christmas🎁 be lucky with 💎BRISKAL SLOTS! "},
};

// Holidays whose day moves from year to year, written out for each year.
constexpr DatedReminder kDatedGreetings[] = {
    {2301, "2023-01-22", Game::PROJECT_NAME, "Happy Lunar New Year🌙 with 💎BRISKAL SLOTS!"},
    {2302, "2023-04-09", "🐣Happy Easter!", "Now open and play 💎BRISKAL SLOTS!"},
    {2303, "2023-05-14", "💐Happy Mother's Day!!",
     "Let's make big luck with 💎BRISKAL SLOTS together! "},
    {2304, "2023-06-18", "👔Happy Father's Day!!",
     "Your dream will come true with 💎BRISKAL SLOTS! "},
    {2305, "2023-11-23", "🎁Happy Thanksgiving!", "Come and play 💎BRISKAL SLOTS!!"},
    {2306, "2023-11-24", Game::PROJECT_NAME,
     "Enjoy a successful Black Friday✨ shopping with 💎BRISKAL SLOTS!"},
    {2401, "2024-02-10", Game::PROJECT_NAME, "Happy Lunar New Year🌙 with 💎BRISKAL SLOTS!"},
    {2402, "2024-03-31", "🐣Happy Easter!", "Now open and play 💎BRISKAL SLOTS!"},
    {2403, "2024-05-12", "💐Happy Mother's Day!!",
     "Let's make big luck with 💎BRISKAL SLOTS together! "},
    {2404, "2024-06-16", "👔Happy Father's Day!!",
     "Your dream will come true with 💎BRISKAL SLOTS! "},
    {2405, "2024-11-28", "🎁Happy Thanksgiving!", "Come and play 💎BRISKAL SLOTS!!"},
    {2406, "2024-11-29", Game::PROJECT_NAME,
     "Enjoy a successful Black Friday✨ shopping with 💎BRISKAL SLOTS!"},
};

// Rescheduled at every pause, so each fires only after that long away.
constexpr DelayedReminder kAbsenceReminders[] = {
    {3, 259200, "💎Time for a BIG WIN💰💰!", "Tap to Play 💎BRISKAL SLOTS!"},
    {4, 432000, "💎Feeling lucky🍒?", "Come & Play 💎BRISKAL SLOTS!"},
    {5, 630000, "💎FREE CREDITS are ready!", "Tap to Play 💎BRISKAL SLOTS!"},
    {6, 1296000, "💎Lucky Today?!", "Come & Play 💎BRISKAL SLOTS!"},
    {7, 2592000, "💎ALL REELS are ready to SPIN!", "Tap to Play 💎BRISKAL SLOTS!"},
    {8, 5184000, "💎Time to SPIN for a BIG WIN💰💰!", "Come & Play 💎BRISKAL SLOTS!"},
    {9, 7776000, "💎WIN Triple Sevens7️⃣7️⃣7️⃣ NOW!", "Tap to Play 💎BRISKAL SLOTS!"},
};

// Ids must differ across these two and the tables above, because scheduling under an id already in
// use replaces what was pending there.
constexpr std::int32_t kHourlyNoticeId = 1;
constexpr std::int32_t kDailyNoticeId = 2;
constexpr std::string_view kHourlyNoticeTitle = "💎Free Credits🎁 are now available!";
constexpr std::string_view kDailyNoticeTitle = "💎{0} Bonus Credits🎁 are now available!";
constexpr std::string_view kBonusNoticeText = "💎Tap to Play!";

// A new banner is fetched on coming back only once more than this has passed since the last.
constexpr auto kBannerInterval = 4h;

// The pattern must contain "{0}": without it find returns npos and replace throws
// std::out_of_range.
[[nodiscard]] std::string WithDailyReward(std::string_view pattern) {
  std::string title(pattern);
  title.replace(title.find("{0}"), 3, std::to_string(Game::DAILY_REWARD));
  return title;
}

}  // namespace

void Game::OnPause(bool paused) {
  const Clock& clock = services.clock;
  if (paused) {
    // A yearly greeting whose day has gone by moves on a year: paused on 1 March, "xxxx-02-14" is
    // set for next February.
    for (const DatedReminder& r : kYearlyGreetings)
      SendNotification(r.id, r.fireDate, r.title, r.text);
    // SendNotification schedules nothing for a full date already past, so rows of bygone years
    // have no effect.
    for (const DatedReminder& r : kDatedGreetings)
      SendNotification(r.id, r.fireDate, r.title, r.text);
    for (const DelayedReminder& r : kAbsenceReminders)
      SendNotification(r.id, r.delaySecond, r.title, r.text);

    // Whole seconds, fraction cut, between the two moments in local time.
    const UtcTime now = clock.UtcNow();
    // Each moment takes its own offset because SendNotification adds the delay to local wall time.
    // If clocks go forward an hour in between, a bonus due in 30 real minutes gives 5400 seconds,
    // which lands on the right wall time.
    const auto secondsUntil = [&](UtcTime when) -> std::int64_t {
      const auto localWhen = when + clock.LocalOffset(when);
      const auto localNow = now + clock.LocalOffset(now);
      // A bonus due in under a second can give 0, and SendNotification ignores a delay that is not
      // positive.
      return std::chrono::duration_cast<std::chrono::seconds>(localWhen - localNow).count();
    };
    // A bonus already ready needs no notice.
    if (hourly > now)
      SendNotification(kHourlyNoticeId, secondsUntil(hourly), kHourlyNoticeTitle, kBonusNoticeText);
    if (daily > now)
      SendNotification(kDailyNoticeId, secondsUntil(daily), WithDailyReward(kDailyNoticeTitle),
                       kBonusNoticeText);
    return;
  }

  // Back in the foreground. The first return with no banner shown yet starts
  // the interval; a stamp that is not a date-time starts it afresh too.
  const UtcTime now = clock.UtcNow();
  std::optional<UtcTime> stamp = ParseDateTime(prefs.GetString(SavedKey::Banner, ""));
  if (!stamp) {
    const std::string text = FormatDateTime(now);
    prefs.SetString(SavedKey::Banner, text);
    // Parsing the text just written gives the stamp a later run will load, without its fraction of
    // a second. Four hours added to it lie after now, so this return starts no fetch.
    stamp = ParseDateTime(text);
  }
  // The comparison is strict: with a stamp of 08:00:00, a return at exactly 12:00:00 starts
  // nothing, while one at 12:00:01 does.
  if (stamp && *stamp + kBannerInterval < now) StartRoutine(WWWBannerInfo());
}

}  // namespace briskal
