#include <chrono>
#include <string>

#include "core/game.h"
#include "engine/calendar.h"
#include "engine/calendar_text.h"
#include "persistence/notification_channel.h"

namespace briskal {
namespace {

using std::chrono::floor;
using std::chrono::hours;
using std::chrono::local_seconds;
using std::chrono::seconds;

constexpr std::string_view kRecurringYear = "xxxx";
// A greeting arrives at a whole hour of the afternoon or early evening.
constexpr std::int32_t kEarliestHour = 12;
constexpr std::int32_t kLatestHour = 20;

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
    const std::string year = std::to_string(YearOf(now));
    for (auto at = date.find(kRecurringYear); at != std::string::npos;
         at = date.find(kRecurringYear, at + year.size()))
      date.replace(at, kRecurringYear.size(), year);
  }
  const auto day = ReadDay(date);
  if (!day) return;
  local_seconds fireTime = *day + hours{services.random.R(kEarliestHour, kLatestHour + 1)};
  if (recurring) {
    // By the day of the year alone: a greeting earlier today stays today.
    if (DayOfYear(fireTime) < DayOfYear(now)) fireTime = SameTimeNextYear(fireTime);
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
