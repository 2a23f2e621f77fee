#pragma once

#include <cstdint>
#include <functional>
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

 private:
  // Runs a raising write with the key, the value and now; false when it failed.
  template <class Value>
  [[nodiscard]] bool Raise(const sqlite::Statement& statement, std::string_view key, Value value);
  void Detach();

  ServicesDatabase* database_;
  const Clock* clock_;
  std::function<std::string(UtcTime)> dateTimeText_;
  sqlite::Statement raiseAchievement_;
  sqlite::Statement findAchievement_;
  sqlite::Statement raiseScore_;
  sqlite::Statement findScore_;
  std::optional<Overlay> overlay_;
  GameServiceCatalog catalog_;
  GameObject* layer_ = nullptr;
};

}  // namespace briskal
