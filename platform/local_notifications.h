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
//
// A change that another process's lock keeps from the file waits in memory,
// in front of the file's rows, and is saved at the next chance: the next
// check for what is due, the next pause, SavePending.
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

  // Changes made while it lives reach the file together at its end, with one
  // sync to the disk rather than one each: a pause rewrites every reminder.
  class Batch {
   public:
    explicit Batch(LocalNotifications& service) noexcept : service_(service) {
      ++service_.batchDepth_;
    }
    ~Batch() {
      if (--service_.batchDepth_ == 0) static_cast<void>(service_.SavePending());
    }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    LocalNotifications& service_;
  };
  [[nodiscard]] Batch BeginBatch() { return Batch(*this); }

  // Shows every notification whose time has come and marks it delivered.
  // Cheap enough for a few calls a second; the application's loop calls it.
  void DeliverDue();

  // Tries to write the changes the file has not taken yet, in one
  // transaction; true when none is left over.
  bool SavePending();
  [[nodiscard]] bool HasPending() const noexcept { return !pending_.empty(); }

 private:
  struct Due {
    std::int32_t id;
    std::string fireAt;
    std::string title;
    std::string text;
  };
  struct Row {
    std::string channel;
    std::string title;
    std::string text;
    std::string fireAt;
    std::string status;
  };
  // A change not yet in the file: a row put in, a row taken out, or the
  // file's row marked delivered.
  struct Change {
    enum class Kind { kPut, kRemove, kDeliver } kind;
    Row row;  // for kPut
  };

  void Schedule(const Notification& notification, std::int32_t id, std::string_view channelId);
  void Keep(std::int32_t id, Change change);
  [[nodiscard]] int Write(std::int32_t id, const Change& change);
  // The notifications whose time has come, each marked delivered.
  [[nodiscard]] std::vector<Due> TakeDue();
  // Marks the file's row delivered; false when another copy of the game has
  // taken it already.
  [[nodiscard]] bool MarkDelivered(std::int32_t id);
  [[nodiscard]] std::string LocalNowText() const;

  const sqlite::Connection& connection_;
  const Clock& clock_;
  NotificationDisplay& display_;
  std::map<std::string, NotificationChannel, std::less<>> channels_;
  std::map<std::int32_t, Change> pending_;
  int batchDepth_ = 0;
  bool refusedLogged_ = false;  // one log line for a run of refused saves
  sqlite::Statement status_;
  sqlite::Statement cancel_;
  sqlite::Statement schedule_;
  sqlite::Statement due_;
  sqlite::Statement deliver_;
};

}  // namespace briskal
