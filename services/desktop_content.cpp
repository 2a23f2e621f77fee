#include "services/desktop_content.h"

#include <array>
#include <cstddef>
#include <string>

#include "core/game.h"
#include "platform/house_ads/house_ads.h"
#include "platform/overlay/overlay.h"
#include "ui/display_format.h"

namespace briskal {
namespace {

// Plain pointers are enough here, because both point at string literals, which last for the whole
// run.
struct Words {
  const char* name;
  const char* description;
};

// By win type, 1 to 8: what each achievement is called and what wins it.
constexpr std::array<Words, 8> kAchievementWords{{
    {"Super Triple", "Three 3X wilds on the payline"},
    {"Briskal", "Three wilds, a 2X among them"},
    {"Triple Red 7", "Three red sevens, wilds standing in"},
    {"Triple Purple 7", "Three purple sevens, wilds standing in"},
    {"Triple 7", "Red and purple sevens mixed"},
    {"Triple 3-Bar", "Three triple bars, wilds standing in"},
    {"Triple 2-Bar", "Three double bars, wilds standing in"},
    {"Triple 1-Bar", "Three single bars, wilds standing in"},
}};
// GameServiceEntries walks both arrays with one index: a ninth id without words would be left out,
// and a ninth row would read past the ids.
static_assert(kAchievementWords.size() == std::tuple_size_v<decltype(Game::achievementID)>);

}  // namespace

HouseCreative HouseAdsCreative() {
  HouseCreative c;
  c.bannerPicture = "Images/icon_cherry";
  c.bannerText = FormatN0(Game::HOURLY_REWARD) + " FREE CREDITS EVERY HOUR!";
  c.interstitialHeadline = "Images/txt_free_credits";
  c.interstitialLines = {
      {"Images/star", FormatN0(Game::HOURLY_REWARD) + " CREDITS", "every hour"},
      {"Images/icon_cherry", FormatN0(Game::DAILY_REWARD) + " CREDITS", "every day"},
      {"Images/bt_free", FormatN0(Game::AD_REWARD) + " CREDITS", "for every video watched"},
  };
  c.interstitialFooter = "Collect them on the Free Credits screen";
  c.videoTitle = "Images/txt_briskal";
  c.videoPictures = {"Images/item_1", "Images/item_3", "Images/item_4", "Images/item_2"};
  // The 4000 is written out here, unlike the reward amounts above, which follow Game's constants.
  c.videoText = "Three 3X wilds pay " + FormatN0(4000) + " credits!";
  return c;
}

GameServiceCatalog GameServiceEntries(const Game& game) {
  GameServiceCatalog catalog;
  // Index 0 is win type 1, so achievementID[0] is listed as "Super Triple".
  for (std::size_t i = 0; i < kAchievementWords.size(); ++i)
    catalog.achievements.push_back(
        {game.achievementID[i], kAchievementWords[i].name, kAchievementWords[i].description});
  catalog.leaderboard = {game.settings.gameServiceIds.leaderboard_total_wins, "Total Wins",
                         "Every credit won, all spins together"};
  // The function itself is handed over, so scores are written like the credit amounts in the
  // advertisements.
  catalog.formatScore = FormatN0;
  return catalog;
}

void AttachStandIns(Scene& scene, Resources& resources, const Game& game, HouseAds* houseAds,
                    LocalGameService& gameService) {
  const Overlay overlay(scene, resources,
                        {std::string(Game::COMMON_FONT), std::string(Game::NUMBER_FONT)});
  if (houseAds) houseAds->Attach(overlay, HouseAdsCreative());
  gameService.Attach(overlay, GameServiceEntries(game));
}

}  // namespace briskal
