#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace briskal {

enum class SignInStatus {
  kSuccess,
  kSignInRequired,
  kDeveloperError,
  kNetworkError,
  kInternalError,
  kCanceled,
  kAlreadyInProgress,
  kFailed,
  kNotAuthenticated,
};

enum class SignInInteractivity {
  kNoPrompt,         // silent: never shows anything to the player
  kCanPromptAlways,  // shows the sign-in screen whenever needed
};

// The platform's game service: one signed-in player, leaderboards and
// achievements. Every completion arrives on the main thread and may run
// before the call returns.
class GameServiceClient {
 public:
  virtual ~GameServiceClient() = default;

  [[nodiscard]] virtual bool IsAuthenticated() const = 0;
  virtual void Authenticate(SignInInteractivity mode,
                            std::function<void(SignInStatus)> completion) = 0;
  virtual void ShowLeaderboardUI(std::string_view leaderboardId) = 0;
  virtual void ShowAchievementsUI() = 0;
  // Progress in percent, 100 unlocks.
  virtual void ReportProgress(std::string_view achievementId, double progress,
                              std::function<void(bool)> completion) = 0;
  virtual void ReportScore(std::int64_t score, std::string_view leaderboardId,
                           std::function<void(bool)> completion) = 0;
};

}  // namespace briskal
