#include "core/game.h"
#include "ui/logger.h"

namespace briskal {

// The cross-promotion request. This build has no web client, so it asks
// nothing and shows no banner, as after a failed request.
Routine Game::WWWBannerInfo() {
  BRISKAL_LOG("WWWBannerInfo: no cross-promotion request in this build", &gameObject());
  co_return;
}

}  // namespace briskal
