#include "platform/local_game_service.h"

#include <algorithm>
#include <string>

#include "engine/debug_log.h"

namespace briskal {

void LocalGameService::Authenticate(SignInInteractivity,
                                    std::function<void(SignInStatus)> completion) {
  authenticated_ = true;
  if (completion) completion(SignInStatus::kSuccess);
}

void LocalGameService::ShowLeaderboardUI(std::string_view leaderboardId) {
  const auto it = bestScores_.find(leaderboardId);
  const std::int64_t best = it == bestScores_.end() ? 0 : it->second;
  DebugLog::Message("Leaderboard " + std::string(leaderboardId) + ": best " + std::to_string(best));
}

void LocalGameService::ShowAchievementsUI() {
  std::string line = "Achievements:";
  if (progress_.empty()) line += " none";
  for (const auto& [id, percent] : progress_)
    line += " " + id + " " + std::to_string(static_cast<int>(percent)) + "%";
  DebugLog::Message(line);
}

void LocalGameService::ReportProgress(std::string_view achievementId, double progress,
                                      std::function<void(bool)> completion) {
  if (authenticated_) {
    const auto [it, added] = progress_.try_emplace(std::string(achievementId), progress);
    if (!added) it->second = std::max(it->second, progress);
  }
  if (completion) completion(authenticated_);
}

void LocalGameService::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                   std::function<void(bool)> completion) {
  if (authenticated_) {
    const auto [it, added] = bestScores_.try_emplace(std::string(leaderboardId), score);
    if (!added) it->second = std::max(it->second, score);
  }
  if (completion) completion(authenticated_);
}

}  // namespace briskal
