#include <chrono>
#include <string>

#include "core/game.h"
#include "engine/calendar_text.h"
#include "persistence/notification_channel.h"

namespace briskal {
namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::hours;
using std::chrono::local_days;
using std::chrono::local_seconds;
using std::chrono::seconds;
using std::chrono::year_month_day;

constexpr std::string_view kRecurringYear = "xxxx";
// A greeting arrives at a whole hour of the afternoon or early evening.
constexpr std::int32_t kEarliestHour = 12;
constexpr std::int32_t kLatestHour = 20;

template <class Duration>
[[nodiscard]] int DayOfYear(std::chrono::local_time<Duration> time) {
  const local_days day = floor<days>(time);
  const local_days newYear{year_month_day{day}.year() / 1 / 1};
  return static_cast<int>((day - newYear).count()) + 1;
}

// The same month, day and time a year later; 29 February becomes the 28th.
[[nodiscard]] local_seconds NextYear(local_seconds time) {
  const local_days day = floor<days>(time);
  year_month_day date = year_month_day{day} + std::chrono::years{1};
  if (!date.ok()) date = date.year() / date.month() / std::chrono::last;
  return local_days{date} + (time - day);
}

// Midnight of a "YYYY-MM-DD" day; nullopt for any other text.
[[nodiscard]] std::optional<local_seconds> ReadDay(std::string_view date) {
  return ParseCalendarText(std::string(date) + " 00:00:00");
}

// Asks the status first: a delivered notification is cleared away, and only
// one still scheduled is updated in place.
class Slot {
 public:
  Slot(NotificationService& service, std::int32_t id)
      : service_(service), id_(id), status_(service.CheckStatus(id)) {
    if (status_ == NotificationStatus::kDelivered) service_.Cancel(id_);
  }

  void Schedule(local_seconds fireTime, std::string_view title, std::string_view text) {
    Notification notification;
    notification.title = title;
    notification.text = text;
    notification.smallIcon = "icon_0";
    notification.largeIcon = "icon_1";
    notification.fireTime = fireTime;
    notification.number = 100;
    notification.style = NotificationStyle::kNone;
    if (status_ == NotificationStatus::kScheduled) {
      service_.Update(notification, id_, kDefaultChannelId);
    } else {
      service_.Send(notification, kDefaultChannelId, id_);
    }
  }

 private:
  NotificationService& service_;
  std::int32_t id_;
  NotificationStatus status_;
};

}  // namespace

void Game::SendNotification(std::int32_t id, std::string_view fireDate, std::string_view title,
                            std::string_view text) {
  Slot slot(services.notifications, id);
  const auto now = services.clock.LocalNow();
  const bool recurring = fireDate.find(kRecurringYear) != std::string_view::npos;
  std::string date(fireDate);
  if (recurring) {
    const std::string year =
        std::to_string(static_cast<int>(year_month_day{floor<days>(now)}.year()));
    for (auto at = date.find(kRecurringYear); at != std::string::npos;
         at = date.find(kRecurringYear, at + year.size()))
      date.replace(at, kRecurringYear.size(), year);
  }
  const auto day = ReadDay(date);
  if (!day) return;
  local_seconds fireTime = *day + hours{services.random.R(kEarliestHour, kLatestHour + 1)};
  if (recurring) {
    // By the day of the year alone: a greeting earlier today stays today.
    if (DayOfYear(fireTime) < DayOfYear(now)) fireTime = NextYear(fireTime);
  } else if (fireTime < now) {
    return;
  }
  slot.Schedule(fireTime, title, text);
}

void Game::SendNotification(std::int32_t id, std::int64_t delaySecond, std::string_view title,
                            std::string_view text) {
  if (delaySecond <= 0) return;
  Slot slot(services.notifications, id);
  slot.Schedule(floor<seconds>(services.clock.LocalNow()) + seconds{delaySecond}, title, text);
}

}  // namespace briskal
