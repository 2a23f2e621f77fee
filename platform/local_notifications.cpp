/*
 * Keeps notifications as rows of a SQLite table and passes the due ones to a display. The
 * constructor prepares the statements that the other methods bind and step; a method whose
 * statement is empty returns early. Update and Send both end in Schedule, which writes the row,
 * while DeliverDue goes through TakeDue, which selects the due rows and claims each with
 * MarkDelivered before it is shown. Channels are held in memory alone, so RegisterChannel must run
 * before anything is sent on a channel.
 */
#include "platform/local_notifications.h"

#include <chrono>
#include <vector>

#include "engine/calendar_text.h"

namespace briskal {
namespace {

// The SQL below spells these two words out again. Change them together, or CheckStatus answers
// kUnknown for rows that exist.
constexpr std::string_view kScheduled = "scheduled";
constexpr std::string_view kDelivered = "delivered";

constexpr const char* kStatusSql = "SELECT status FROM notifications WHERE id = ?1";
constexpr const char* kCancelSql = "DELETE FROM notifications WHERE id = ?1";
// The old row of the id is replaced whole, status included, so a delivered notification sent again
// is scheduled once more.
constexpr const char* kScheduleSql =
    "INSERT OR REPLACE INTO notifications(id, channel, title, text, fire_at, status) "
    "VALUES(?1, ?2, ?3, ?4, ?5, 'scheduled')";
// The fire times are text of one fixed width, so they compare as the moments do.
constexpr const char* kDueSql =
    "SELECT id, title, text FROM notifications WHERE status = 'scheduled' AND fire_at <= ?1 "
    "ORDER BY fire_at, id";
// The test on status makes this a claim: a second run for the same id changes no row, which
// MarkDelivered sees in the change count.
constexpr const char* kDeliverSql =
    "UPDATE notifications SET status = 'delivered' WHERE id = ?1 AND status = 'scheduled'";

}  // namespace

LocalNotifications::LocalNotifications(const ServicesDatabase& database, const Clock& clock,
                                       NotificationDisplay& display)
    : connection_(database.connection()), clock_(clock), display_(display) {
  sqlite3* handle = database.handle();
  // With no database the statements stay empty: writes do nothing and CheckStatus answers
  // kUnavailable.
  if (handle == nullptr) return;
  const std::pair<const char*, sqlite::Statement*> statements[] = {
      {kStatusSql, &status_}, {kCancelSql, &cancel_},   {kScheduleSql, &schedule_},
      {kDueSql, &due_},       {kDeliverSql, &deliver_},
  };
  // A failure is logged and the loop goes on, so one bad statement does not keep the others from
  // being prepared.
  for (const auto& [sql, statement] : statements)
    if (const int code = sqlite::Prepare(handle, sql, *statement); code != SQLITE_OK)
      sqlite::LogFailure(connection_, "preparing the notification schedule", code);

  // Whatever came due while the game was closed has been and gone.
  static_cast<void>(TakeDue());
}

// IMMEDIATE takes the write lock here rather than at the first write. SQLite refuses a BEGIN
// inside an open transaction, so a nested batch leaves began_ false and the outer one does the
// commit.
LocalNotifications::Batch::Batch(const sqlite::Connection& connection) : connection_(connection) {
  sqlite3* database = connection_.database.get();
  // Without a transaction of its own, each write still commits by itself.
  began_ = database != nullptr &&
           sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
}

LocalNotifications::Batch::~Batch() {
  // Committing without having begun could end a transaction that belongs to an outer batch.
  if (!began_) return;
  sqlite3* database = connection_.database.get();
  if (const int code = sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
      code != SQLITE_OK) {
    sqlite::LogFailure(connection_, "committing the notification schedule", code);
    // A failed COMMIT can leave the transaction open, which would make later BEGINs fail. Rolling
    // back gives up the batch's writes to free the connection.
    sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_.insert_or_assign(channel.id, channel);
}

NotificationStatus LocalNotifications::CheckStatus(std::int32_t id) const {
  if (!status_) return NotificationStatus::kUnavailable;
  sqlite::StatementRun run(status_.get());
  if (!run.Bind(1, std::int64_t{id})) return NotificationStatus::kUnavailable;
  const int stepped = run.Step();
  // No row came back: the id was never scheduled, or was cancelled. That differs from
  // kUnavailable, where the table could not be asked.
  if (stepped == SQLITE_DONE) return NotificationStatus::kUnknown;
  if (stepped != SQLITE_ROW) {
    sqlite::LogFailure(connection_, "reading a notification's status", stepped);
    return NotificationStatus::kUnavailable;
  }
  const std::string status = run.Text(0);
  if (status == kScheduled) return NotificationStatus::kScheduled;
  if (status == kDelivered) return NotificationStatus::kDelivered;
  return NotificationStatus::kUnknown;
}

void LocalNotifications::Cancel(std::int32_t id) {
  if (!cancel_) return;
  sqlite::StatementRun run(cancel_.get());
  if (!run.Bind(1, std::int64_t{id})) return;
  // Deleting an id that has no row also ends in SQLITE_DONE, so cancelling twice logs nothing.
  if (const int code = run.Step(); code != SQLITE_DONE)
    sqlite::LogFailure(connection_, "cancelling a notification", code);
}

void LocalNotifications::Update(const Notification& notification, std::int32_t id,
                                std::string_view channelId) {
  // The row need not exist: updating an unknown id schedules it, just as Send does.
  Schedule(notification, id, channelId);
}

void LocalNotifications::Send(const Notification& notification, std::string_view channelId,
                              std::int32_t id) {
  Schedule(notification, id, channelId);
}

void LocalNotifications::DeliverDue() {
  // The rows are already marked when Show runs, so a later call does not pick them up again.
  for (const Due& due : TakeDue()) display_.Show(due.title, due.text);
}

std::vector<LocalNotifications::Due> LocalNotifications::TakeDue() {
  std::vector<Due> due;
  if (!due_) return due;
  {
    // The rows are copied out and this run leaves its scope before MarkDelivered updates the same
    // table, so the select is not being stepped while its rows change.
    sqlite::StatementRun run(due_.get());
    if (!run.Bind(1, LocalNowText())) return due;
    while (run.Step() == SQLITE_ROW)
      due.push_back({static_cast<std::int32_t>(run.Int64(0)), run.Text(1), run.Text(2)});
  }
  // Marked one by one: another copy of the game on the same schedule may
  // have taken some already, and each is shown once.
  std::erase_if(due, [this](const Due& d) { return !MarkDelivered(d.id); });
  return due;
}

void LocalNotifications::Schedule(const Notification& notification, std::int32_t id,
                                  std::string_view channelId) {
  // As on a phone, a channel nobody registered swallows what is sent on it.
  if (!schedule_ || !channels_.contains(channelId)) return;
  sqlite::StatementRun run(schedule_.get());
  // The first bind that fails stops the write, and a row already stored under the id stays as it
  // was.
  if (!run.Bind(1, std::int64_t{id}) || !run.Bind(2, channelId) ||
      !run.Bind(3, notification.title) || !run.Bind(4, notification.text) ||
      !run.Bind(5, FormatCalendarText(notification.fireTime)))
    return;
  if (const int code = run.Step(); code != SQLITE_DONE)
    sqlite::LogFailure(connection_, "scheduling a notification", code);
}

bool LocalNotifications::MarkDelivered(std::int32_t id) {
  if (!deliver_) return false;
  sqlite::StatementRun run(deliver_.get());
  if (!run.Bind(1, std::int64_t{id})) return false;
  if (const int code = run.Step(); code != SQLITE_DONE) {
    sqlite::LogFailure(connection_, "marking a notification delivered", code);
    return false;
  }
  // The count belongs to the connection's latest write, so read it before any other. It is 1 when
  // this call made the change, and 0 when the row is gone or was already delivered.
  return sqlite3_changes(connection_.database.get()) == 1;
}

std::string LocalNotifications::LocalNowText() const {
  // Rounded down to the whole seconds that fire times use, so a second counts only once it has
  // begun: 0.9 seconds past noon is still noon.
  return FormatCalendarText(std::chrono::floor<std::chrono::seconds>(clock_.LocalNow()));
}

}  // namespace briskal
