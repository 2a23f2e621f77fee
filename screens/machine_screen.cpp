#include "core/game.h"
#include "ui/logger.h"

namespace briskal {

// The machine screen goes into `gameView`. This build has none yet, so the
// container stays empty.
void Game::InitGameView() { BRISKAL_LOG("InitGameView: no machine screen in this build", gameView); }

}  // namespace briskal
