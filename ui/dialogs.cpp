#include "core/game.h"
#include "ui/logger.h"

namespace briskal {

// The settings panel and the review prompt go into `bannerView`. This build
// has neither yet: the setting button and the end of a spin only leave a line
// in the log.
void Game::ShowInfo() {
  BRISKAL_LOG("ShowInfo: no settings panel in this build", bannerView);
}

void Game::ShowReviewAlert(bool show) {
  if (!show) return;
  BRISKAL_LOG("ShowReviewAlert: no review prompt in this build", bannerView);
}

}  // namespace briskal
