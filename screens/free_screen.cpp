#include "core/game.h"
#include "ui/logger.h"

namespace briskal {

// The free-credits screen goes into `freeView`. This build has none yet, so
// the container stays empty.
void Game::InitFreeView() {
  BRISKAL_LOG("InitFreeView: no free-credits screen in this build", freeView);
}

// Showing the free-credits screen comes with the screen itself; until then the
// request only leaves a line in the log.
void Game::OnFreeCredits() {
  BRISKAL_LOG("OnFreeCredits: no free-credits screen in this build", freeView);
}

}  // namespace briskal
