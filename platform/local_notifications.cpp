#include "platform/local_notifications.h"

#include <algorithm>
#include <chrono>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/calendar_text.h"
#include "engine/debug_log.h"

namespace briskal {
namespace {

// The SQL below spells these two words out again. Change them together, or CheckStatus answers
// kUnknown for rows that exist.
constexpr std::string_view kScheduled = "scheduled";
constexpr std::string_view kDelivered = "delivered";

constexpr const char* kStatusSql = "SELECT status FROM notifications WHERE id = ?1";
constexpr const char* kCancelSql = "DELETE FROM notifications WHERE id = ?1";
constexpr const char* kScheduleSql =
    "INSERT OR REPLACE INTO notifications(id, channel, title, text, fire_at, status) "
    "VALUES(?1, ?2, ?3, ?4, ?5, ?6)";
// The fire times are text of one fixed width, so they compare as the moments do.
constexpr const char* kDueSql =
    "SELECT id, title, text, fire_at FROM notifications "
    "WHERE status = 'scheduled' AND fire_at <= ?1 ORDER BY fire_at, id";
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

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_.insert_or_assign(channel.id, channel);
}

NotificationStatus LocalNotifications::CheckStatus(std::int32_t id) const {
  if (const auto kept = pending_.find(id); kept != pending_.end()) {
    switch (kept->second.kind) {
      case Change::Kind::kRemove:
        return NotificationStatus::kUnknown;
      case Change::Kind::kDeliver:
        return NotificationStatus::kDelivered;
      case Change::Kind::kPut:
        return kept->second.row.status == kDelivered ? NotificationStatus::kDelivered
                                                     : NotificationStatus::kScheduled;
    }
  }
  if (!status_) return NotificationStatus::kUnavailable;
  sqlite::StatementRun run(status_.get());
  if (!run.Bind(1, std::int64_t{id})) return NotificationStatus::kUnavailable;
  const int stepped = run.Step();
  if (stepped == SQLITE_DONE) return NotificationStatus::kUnknown;
  if (stepped != SQLITE_ROW) {
    // A lock is expected now and then; it costs no log line each time.
    if (!sqlite::IsBusy(stepped))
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
  Keep(id, {Change::Kind::kRemove, {}});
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

bool LocalNotifications::SavePending() {
  if (pending_.empty()) return true;
  const int code = sqlite::WriteTogether(connection_.database.get(), [this] {
    for (const auto& [id, change] : pending_)
      if (const int written = Write(id, change); written != SQLITE_DONE) return written;
    return SQLITE_OK;
  });
  if (code == SQLITE_OK) {
    if (refusedLogged_)
      DebugLog::Message(connection_.label + ": the notification schedule is saved again");
    refusedLogged_ = false;
    pending_.clear();
    return true;
  }
  if (!refusedLogged_)
    sqlite::LogFailure(connection_, "saving the notification schedule (kept for the next chance)",
                       code);
  refusedLogged_ = true;
  return false;
}

void LocalNotifications::Keep(std::int32_t id, Change change) {
  pending_.insert_or_assign(id, std::move(change));
  if (batchDepth_ == 0) static_cast<void>(SavePending());
}

int LocalNotifications::Write(std::int32_t id, const Change& change) {
  const sqlite::Statement& statement = change.kind == Change::Kind::kPut      ? schedule_
                                       : change.kind == Change::Kind::kRemove ? cancel_
                                                                              : deliver_;
  if (!statement) return SQLITE_MISUSE;
  sqlite::StatementRun run(statement.get());
  if (!run.Bind(1, std::int64_t{id})) return SQLITE_TOOBIG;
  if (change.kind == Change::Kind::kPut) {
    const Row& row = change.row;
    if (!run.Bind(2, row.channel) || !run.Bind(3, row.title) || !run.Bind(4, row.text) ||
        !run.Bind(5, row.fireAt) || !run.Bind(6, row.status))
      return SQLITE_TOOBIG;
  }
  return run.Step();
}

std::vector<LocalNotifications::Due> LocalNotifications::TakeDue() {
  if (batchDepth_ == 0) static_cast<void>(SavePending());
  std::vector<Due> due;
  if (!due_) return due;
  const std::string now = LocalNowText();
  {
    sqlite::StatementRun run(due_.get());
    if (!run.Bind(1, now)) return due;
    // A file locked for reading shows its due rows at a later check.
    while (run.Step() == SQLITE_ROW) {
      const auto id = static_cast<std::int32_t>(run.Int64(0));
      // A change still in memory stands in front of the file's row.
      if (!pending_.contains(id)) due.push_back({id, run.Text(3), run.Text(1), run.Text(2)});
    }
  }
  // Marked one by one: another copy of the game on the same schedule may
  // have taken some already, and each is shown once.
  std::erase_if(due, [this](const Due& d) { return !MarkDelivered(d.id); });
  bool marked = false;
  for (auto& [id, change] : pending_) {
    Row& row = change.row;
    if (change.kind != Change::Kind::kPut || row.status != kScheduled || row.fireAt > now) continue;
    row.status = kDelivered;
    due.push_back({id, row.fireAt, row.title, row.text});
    marked = true;
  }
  if (marked) {
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
      return std::tie(a.fireAt, a.id) < std::tie(b.fireAt, b.id);
    });
    if (batchDepth_ == 0) static_cast<void>(SavePending());
  }
  return due;
}

void LocalNotifications::Schedule(const Notification& notification, std::int32_t id,
                                  std::string_view channelId) {
  // As on a phone, a channel nobody registered swallows what is sent on it.
  if (!schedule_ || !channels_.contains(channelId)) return;
  Keep(id, {Change::Kind::kPut,
            {std::string(channelId), notification.title, notification.text,
             FormatCalendarText(notification.fireTime), std::string(kScheduled)}});
}

bool LocalNotifications::MarkDelivered(std::int32_t id) {
  if (!deliver_) return false;
  int code = SQLITE_OK;
  {
    sqlite::StatementRun run(deliver_.get());
    if (!run.Bind(1, std::int64_t{id})) return false;
    code = run.Step();
  }
  if (code == SQLITE_DONE) return sqlite3_changes(connection_.database.get()) == 1;
  // Shown now all the same; the mark waits for the file.
  pending_.insert_or_assign(id, Change{Change::Kind::kDeliver, {}});
  return true;
}

std::string LocalNotifications::LocalNowText() const {
  // Rounded down to the whole seconds that fire times use, so a second counts only once it has
  // begun: 0.9 seconds past noon is still noon.
  return FormatCalendarText(std::chrono::floor<std::chrono::seconds>(clock_.LocalNow()));
}

}  // namespace briskal
