#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/clock.h"
#include "platform/game_service.h"
#include "platform/overlay/overlay.h"
#include "platform/sqlite_database.h"

namespace briskal {

class GameObject;
class ServicesDatabase;

// What the service's screens show, in the game's words: every achievement
// in order and the leaderboard, each with a name and a line saying what wins
// it, and the game's way of writing a score.
struct GameServiceCatalog {
  struct Entry {
    std::string id;
    std::string name;
    std::string description;
  };
  std::vector<Entry> achievements;
  Entry leaderboard;
  std::function<std::string(std::int64_t)> formatScore;
};

// The desktop's game service: one local player, always signed in, whose
// achievements (the highest percentage reported for each) and best scores
// stay in services.sqlite3, with two screens of its own drawn over the game.
// A report that another process's lock keeps from the file is held in
// memory, counted in what the service answers, and saved at the next chance
// (SavePending).
class LocalGameService final : public GameServiceClient {
 public:
  // `dateTimeText` writes the `updated` column, in the saved state's form.
  LocalGameService(ServicesDatabase& database, const Clock& clock,
                   std::function<std::string(UtcTime)> dateTimeText);

  // From now on shows its screens on the overlay, until its scene ends.
  void Attach(const Overlay& overlay, GameServiceCatalog catalog);

  [[nodiscard]] bool IsAuthenticated() const override { return true; }
  void Authenticate(SignInInteractivity mode,
                    std::function<void(SignInStatus)> completion) override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;
  void ShowAchievementsUI() override;
  // A report that raises nothing (a lower percentage, a lower score) leaves
  // the row and its date alone, and still succeeds.
  void ReportProgress(std::string_view achievementId, double progress,
                      std::function<void(bool)> completion) override;
  void ReportScore(std::int64_t score, std::string_view leaderboardId,
                   std::function<void(bool)> completion) override;

  struct Achievement {
    double percent = 0;
    std::string updated;
  };
  struct Score {
    std::int64_t best = 0;
    std::string updated;
  };
  [[nodiscard]] std::optional<Achievement> FindAchievement(std::string_view id) const;
  [[nodiscard]] std::optional<Score> FindScore(std::string_view leaderboardId) const;

  // Tries to write the reports the file has not taken yet, in one
  // transaction; true when none is left over.
  bool SavePending();
  [[nodiscard]] bool HasPending() const noexcept {
    return !pendingAchievements_.empty() || !pendingScores_.empty();
  }

 private:
  template <class Value>
  struct Raised {
    Value value;
    std::string updated;
  };
  template <class Value>
  using Pending = std::map<std::string, Raised<Value>, std::less<>>;

  // Keeps the raise and saves it with any held before it; false when the
  // service has no file at all.
  template <class Value>
  [[nodiscard]] bool Raise(Pending<Value>& pending, std::string_view key, Value value);
  template <class Value>
  [[nodiscard]] int Write(const sqlite::Statement& statement, const Pending<Value>& pending);
  void Detach();

  ServicesDatabase* database_;
  const Clock* clock_;
  std::function<std::string(UtcTime)> dateTimeText_;
  sqlite::Statement raiseAchievement_;
  sqlite::Statement findAchievement_;
  sqlite::Statement raiseScore_;
  sqlite::Statement findScore_;
  Pending<double> pendingAchievements_;
  Pending<std::int64_t> pendingScores_;
  bool refusedLogged_ = false;  // one log line for a run of refused saves
  std::optional<Overlay> overlay_;
  GameServiceCatalog catalog_;
  GameObject* layer_ = nullptr;
};

}  // namespace briskal
