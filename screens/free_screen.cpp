#include "core/game.h"
#include "ui/logger.h"

namespace briskal {

// The free-credits screen goes into `freeView`. This build has none yet, so
// the container stays empty.
void Game::InitFreeView() { BRISKAL_LOG("InitFreeView: no free-credits screen in this build", freeView); }

}  // namespace briskal
