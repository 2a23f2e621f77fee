#pragma once

// What the desktop's stand-ins for the phone's services show of this game:
// the house's advertisements and the game service's names for its entries.

#include "platform/house_ads/house_creative.h"
#include "platform/local_game_service.h"

namespace briskal {

class Game;
class HouseAds;
class Resources;
class Scene;

// The house advertises the game's own free credits and its top prize.
[[nodiscard]] HouseCreative HouseAdsCreative();

// The eight achievements in the order of `achievementID`, then the leaderboard.
[[nodiscard]] GameServiceCatalog GameServiceEntries(const Game& game);

// The stand-ins draw over the start scene in the game's fonts, so they come
// once it stands: the house ads, when the run has them, and the game
// service's screens.
void AttachStandIns(Scene& scene, Resources& resources, const Game& game, HouseAds* houseAds,
                    LocalGameService& gameService);

}  // namespace briskal
