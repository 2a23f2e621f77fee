#include "core/game.h"
#include "ui/logger.h"

namespace briskal {

// The leaderboard screen of the game service. This build does not open it
// yet: the button only leaves a line in the log.
void Game::OnLeaderBoard() {
  BRISKAL_LOG("OnLeaderBoard: no leaderboard screen in this build", &gameObject());
}

}  // namespace briskal
