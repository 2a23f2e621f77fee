#pragma once

#include <map>
#include <string>

#include "platform/game_service.h"

namespace briskal {

// The desktop's game service: one local player who is always let in, with
// achievements and best scores kept for the run. Its screens are lines in the
// debug log.
class LocalGameService final : public GameServiceClient {
 public:
  [[nodiscard]] bool IsAuthenticated() const override { return authenticated_; }
  void Authenticate(SignInInteractivity mode,
                    std::function<void(SignInStatus)> completion) override;
  void ShowLeaderboardUI(std::string_view leaderboardId) override;
  void ShowAchievementsUI() override;
  void ReportProgress(std::string_view achievementId, double progress,
                      std::function<void(bool)> completion) override;
  void ReportScore(std::int64_t score, std::string_view leaderboardId,
                   std::function<void(bool)> completion) override;

 private:
  bool authenticated_ = false;
  std::map<std::string, double, std::less<>> progress_;
  std::map<std::string, std::int64_t, std::less<>> bestScores_;
};

}  // namespace briskal
