#include "platform/local_game_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/calendar_text.h"
#include "engine/debug_log.h"
#include "platform/game_service_screens.h"
#include "platform/services_database.h"

namespace briskal {
namespace {

// Only a rise changes a row, so `updated` keeps the date the value was
// reached. A value that is no number (text, which SQLite orders above every
// number) is replaced, as it reads as 0.
constexpr const char* kRaiseAchievement =
    "INSERT INTO achievements(id, percent, updated) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(id) DO UPDATE SET percent = excluded.percent, updated = excluded.updated "
    "WHERE excluded.percent > achievements.percent "
    "OR typeof(achievements.percent) NOT IN ('integer', 'real')";
constexpr const char* kFindAchievement = "SELECT percent, updated FROM achievements WHERE id = ?1";
constexpr const char* kRaiseScore =
    "INSERT INTO scores(leaderboard, best, updated) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(leaderboard) DO UPDATE SET best = excluded.best, updated = excluded.updated "
    "WHERE excluded.best > scores.best OR typeof(scores.best) NOT IN ('integer', 'real')";
constexpr const char* kFindScore = "SELECT best, updated FROM scores WHERE leaderboard = ?1";

// Without a database handle the statement stays as it was, empty, which is what the checks before
// each use look for. A failure is logged and construction goes on.
void Prepare(const ServicesDatabase& database, const char* sql, sqlite::Statement& statement) {
  if (!database.handle()) return;
  if (const int code = sqlite::Prepare(database.handle(), sql, statement); code != SQLITE_OK)
    sqlite::LogFailure(database.connection(), "game service", code);
}

// A caller may pass no completion, and calling an empty std::function throws.
void Complete(const std::function<void(bool)>& completion, bool success) {
  if (completion) completion(success);
}

// A kept UTC date-time as the player's own clock reads it, as both screens
// show it; a text that is not one is shown as it stands.
std::string LocalText(const Clock& clock, const std::string& utc) {
  const auto read = ParseCalendarText(utc);
  if (!read) return utc;
  const UtcTime at{read->time_since_epoch()};
  return FormatCalendarText(std::chrono::local_seconds{read->time_since_epoch()} +
                            clock.LocalOffset(at));
}

}  // namespace

LocalGameService::LocalGameService(ServicesDatabase& database, const Clock& clock,
                                   std::function<std::string(UtcTime)> dateTimeText)
    : database_(&database), clock_(&clock), dateTimeText_(std::move(dateTimeText)) {
  Prepare(database, kRaiseAchievement, raiseAchievement_);
  Prepare(database, kFindAchievement, findAchievement_);
  Prepare(database, kRaiseScore, raiseScore_);
  Prepare(database, kFindScore, findScore_);
}

void LocalGameService::Attach(const Overlay& overlay, GameServiceCatalog catalog) {
  overlay_ = overlay;
  catalog_ = std::move(catalog);
  // The end of the layer calls Detach, so layer_ is not left pointing at a destroyed object. The
  // callback holds this service's address, so the service must outlive the layer.
  layer_ = &overlay.CreateLayer("Game Service", {.onFrame = {}, .onGone = [this] { Detach(); }});
}

// The two are cleared together, which is why the screens test only overlay_ before they use
// layer_.
void LocalGameService::Detach() {
  overlay_.reset();
  layer_ = nullptr;
}

// The local player is let in at once, with or without a prompt.
void LocalGameService::Authenticate(SignInInteractivity,
                                    std::function<void(SignInStatus)> completion) {
  if (completion) completion(SignInStatus::kSuccess);
}

void LocalGameService::ShowAchievementsUI() {
  if (!overlay_) return;
  std::vector<AchievementLine> lines;
  for (const GameServiceCatalog::Entry& entry : catalog_.achievements) {
    AchievementLine& line = lines.emplace_back();
    line.name = entry.name;
    line.description = entry.description;
    if (const auto kept = FindAchievement(entry.id)) {
      line.percent = kept->percent;
      line.updated = LocalText(*clock_, kept->updated);
    }
  }
  OpenAchievementsScreen(*overlay_, *layer_, lines);
}

void LocalGameService::ShowLeaderboardUI(std::string_view leaderboardId) {
  if (!overlay_) return;
  const bool known = leaderboardId == catalog_.leaderboard.id;
  LeaderboardLine line{known ? catalog_.leaderboard.name : std::string(leaderboardId),
                       known ? catalog_.leaderboard.description : "", std::nullopt, ""};
  if (const auto kept = FindScore(leaderboardId)) {
    line.best =
        catalog_.formatScore ? catalog_.formatScore(kept->best) : std::to_string(kept->best);
    line.updated = LocalText(*clock_, kept->updated);
  }
  OpenLeaderboardScreen(*overlay_, *layer_, line);
}

void LocalGameService::ReportProgress(std::string_view achievementId, double progress,
                                      std::function<void(bool)> completion) {
  if (std::isnan(progress)) {
    Complete(completion, false);
    return;
  }
  Complete(completion,
           Raise(pendingAchievements_, achievementId, std::clamp(progress, 0.0, 100.0)));
}

void LocalGameService::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                   std::function<void(bool)> completion) {
  Complete(completion, Raise(pendingScores_, leaderboardId, score));
}

template <class Value>
bool LocalGameService::Raise(Pending<Value>& pending, std::string_view key, Value value) {
  if (!raiseAchievement_ || !raiseScore_) return false;
  const auto held = pending.find(key);
  if (held == pending.end()) {
    pending.emplace(std::string(key), Raised<Value>{value, dateTimeText_(clock_->UtcNow())});
  } else if (value > held->second.value) {
    held->second = {value, dateTimeText_(clock_->UtcNow())};
  }
  static_cast<void>(SavePending());
  return true;
}

template <class Value>
int LocalGameService::Write(const sqlite::Statement& statement, const Pending<Value>& pending) {
  for (const auto& [key, raised] : pending) {
    sqlite::StatementRun run(statement.get());
    if (!run.Bind(1, key) || !run.Bind(2, raised.value) || !run.Bind(3, raised.updated))
      return SQLITE_TOOBIG;
    if (const int code = run.Step(); code != SQLITE_DONE) return code;
  }
  return SQLITE_OK;
}

bool LocalGameService::SavePending() {
  if (!HasPending()) return true;
  const int code = sqlite::WriteTogether(database_->handle(), [this] {
    const int code = Write(raiseAchievement_, pendingAchievements_);
    return code != SQLITE_OK ? code : Write(raiseScore_, pendingScores_);
  });
  if (code == SQLITE_OK) {
    if (refusedLogged_)
      DebugLog::Message(database_->connection().label + ": the game service's reports are saved");
    refusedLogged_ = false;
    pendingAchievements_.clear();
    pendingScores_.clear();
    return true;
  }
  if (!refusedLogged_)
    sqlite::LogFailure(database_->connection(),
                       "game service report (kept for the next chance)", code);
  refusedLogged_ = true;
  return false;
}

std::optional<LocalGameService::Achievement> LocalGameService::FindAchievement(
    std::string_view id) const {
  std::optional<Achievement> found;
  if (findAchievement_) {
    sqlite::StatementRun run(findAchievement_.get());
    if (run.Bind(1, id) && run.Step() == SQLITE_ROW) found = Achievement{run.Double(0), run.Text(1)};
  }
  // A report the file has not taken yet counts when it is the higher.
  if (const auto held = pendingAchievements_.find(id); held != pendingAchievements_.end())
    if (!found || held->second.value > found->percent)
      found = Achievement{held->second.value, held->second.updated};
  return found;
}

std::optional<LocalGameService::Score> LocalGameService::FindScore(
    std::string_view leaderboardId) const {
  std::optional<Score> found;
  if (findScore_) {
    sqlite::StatementRun run(findScore_.get());
    if (run.Bind(1, leaderboardId) && run.Step() == SQLITE_ROW)
      found = Score{run.Int64(0), run.Text(1)};
  }
  if (const auto held = pendingScores_.find(leaderboardId); held != pendingScores_.end())
    if (!found || held->second.value > found->best)
      found = Score{held->second.value, held->second.updated};
  return found;
}

}  // namespace briskal
