#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "platform/notifications.h"
#include "platform/services_database.h"
#include "platform/sqlite_database.h"

namespace briskal {

// Puts a notification that has come due in front of the player.
class NotificationDisplay {
 public:
  virtual ~NotificationDisplay() = default;
  virtual void Show(std::string_view title, std::string_view text) = 0;
};

// The desktop's notification service. The schedule lives in the table
// notifications of services.sqlite3, one row per id, its fire time as local
// date-time text, its status "scheduled" or "delivered"; an id without a row
// is unknown. What comes due while the game runs is shown and marked
// delivered; what came due while it was closed is marked delivered, unshown,
// when the service opens.
class LocalNotifications final : public NotificationService {
 public:
  // The database and the display must outlive the service.
  LocalNotifications(const ServicesDatabase& database, const Clock& clock,
                     NotificationDisplay& display);

  void RegisterChannel(const NotificationChannel& channel) override;
  // Unavailable when the schedule cannot be read.
  [[nodiscard]] NotificationStatus CheckStatus(std::int32_t id) const override;
  void Cancel(std::int32_t id) override;
  void Update(const Notification& notification, std::int32_t id,
              std::string_view channelId) override;
  void Send(const Notification& notification, std::string_view channelId, std::int32_t id) override;

  // Writes made while it lives commit together, with one sync to the disk
  // rather than one each: a pause rewrites every reminder.
  class Batch {
   public:
    explicit Batch(const sqlite::Connection& connection);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    const sqlite::Connection& connection_;
    bool began_ = false;
  };
  [[nodiscard]] Batch BeginBatch() const { return Batch(connection_); }

  // Shows every notification whose time has come and marks it delivered.
  // Cheap enough for a few calls a second; the application's loop calls it.
  void DeliverDue();

 private:
  struct Due {
    std::int32_t id;
    std::string title;
    std::string text;
  };

  void Schedule(const Notification& notification, std::int32_t id, std::string_view channelId);
  // The notifications whose time has come, each marked delivered.
  [[nodiscard]] std::vector<Due> TakeDue();
  // Marks the id delivered; false when it was not scheduled any more.
  [[nodiscard]] bool MarkDelivered(std::int32_t id);
  [[nodiscard]] std::string LocalNowText() const;

  const sqlite::Connection& connection_;
  const Clock& clock_;
  NotificationDisplay& display_;
  std::map<std::string, NotificationChannel, std::less<>> channels_;
  sqlite::Statement status_;
  sqlite::Statement cancel_;
  sqlite::Statement schedule_;
  sqlite::Statement due_;
  sqlite::Statement deliver_;
};

}  // namespace briskal
