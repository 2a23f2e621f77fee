#pragma once

// The real start scene on the desktop's own stand-ins, as briskal-slots runs
// it: the house ads and the local game service drawn over the game, headless,
// played by name with the fixture's fake clock.

#include <string>
#include <string_view>

#include "core/game.h"
#include "engine/game_object.h"
#include "persistence/date_time_text.h"
#include "platform/house_ads/house_ads.h"
#include "platform/local_game_service.h"
#include "platform/services_database.h"
#include "services/desktop_content.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"

namespace briskal::testing {

class DesktopGame {
 public:
  explicit DesktopGame(HouseAds::Outcome outcome = HouseAds::Outcome::kServe,
                       FixtureOptions options = {})
      : fixture(options), ads(fixture.screen(), outcome) {
    fixture.Use<BannerAdNetwork>(ads);
    fixture.Use<VideoAdNetwork>(ads);
    fixture.Use<GameServiceClient>(service);
  }
  // The scene goes first: its components hold handles of the networks.
  ~DesktopGame() { fixture.Quit(); }
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  Game& Launch() {
    Game& game = fixture.Build();
    AttachStandIns(fixture.scene(), fixture.resources(), game, &ads, service);
    fixture.Step();
    return game;
  }
  // The card's own close button.
  bool TapClose(std::string_view card) {
    const GameObject* object = fixture.Find(card);
    const GameObject* close = object ? object->FindChild("Close") : nullptr;
    return close && player.Tap(*close) == close;
  }

  GameFixture fixture;
  HouseAds ads;
  ServicesDatabase database = ServicesDatabase::InMemory();
  LocalGameService service{database, fixture.clock(), FormatDateTime};
  Player player{fixture};
};

}  // namespace briskal::testing
