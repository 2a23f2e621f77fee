#include <functional>
#include <utility>

#include "core/game.h"

namespace briskal {
namespace {

// A service screen opens at once for a signed-in player, otherwise after a
// sign-in that may prompt. A failed or cancelled sign-in does nothing more:
// the player may simply click again.
void ShowSignedIn(Game& game, std::function<void()> show) {
  GameServiceClient& service = game.services.gameService;
  if (service.IsAuthenticated()) {
    show();
    return;
  }
  service.Authenticate(SignInInteractivity::kCanPromptAlways,
                       game.WhileAlive([show = std::move(show)](SignInStatus status) {
                         if (status == SignInStatus::kSuccess) show();
                       }));
}

}  // namespace

void Game::OnLeaderBoard() {
  PlaySound(buttonSound, 1, 0);
  ShowSignedIn(*this, [this] {
    services.gameService.ShowLeaderboardUI(settings.gameServiceIds.leaderboard_total_wins);
  });
}

void Game::OnAchievement() {
  PlaySound(buttonSound, 1, 0);
  ShowSignedIn(*this, [this] { services.gameService.ShowAchievementsUI(); });
}

// The iPhone opens the iOS store's pages, every other platform the Android store's.
void Game::OnReview() {
  PlaySound(buttonSound, 1, 0);
  const bool iPhone = services.platform == RuntimePlatform::kIPhonePlayer;
  services.links.Open(iPhone ? REVIEW_URL_IOS : REVIEW_URL_ANDROID);
}

void Game::OnCompany() {
  PlaySound(buttonSound, 1, 0);
  const bool iPhone = services.platform == RuntimePlatform::kIPhonePlayer;
  services.links.Open(iPhone ? DEVELOPER_URL_IOS : DEVELOPER_URL_ANDROID);
}

}  // namespace briskal
