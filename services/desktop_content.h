#pragma once

// What the desktop's stand-ins for the phone's services show of this game:
// the house's advertisements and the game service's names for its entries.

#include "platform/house_ads/house_creative.h"
#include "platform/local_game_service.h"

namespace briskal {

class Game;

// The house advertises the game's own free credits and its top prize.
[[nodiscard]] HouseCreative HouseAdsCreative();

// The eight achievements in the order of `achievementID`, then the leaderboard.
[[nodiscard]] GameServiceCatalog GameServiceEntries(const Game& game);

}  // namespace briskal
