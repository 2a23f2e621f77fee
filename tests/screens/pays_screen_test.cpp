// The pays screen through the real scene: the "?" button opens it over the
// machine, it shows what each win type pays at the bet and the exact figures
// briskal-math prints for a normal spin, and it closes by its cross or Escape.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/exact_fraction.h"
#include "core/game.h"
#include "core/par_sheet.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "ui/display_format.h"

namespace briskal {
namespace {

using testing::DesignScreen;
using testing::GameFixture;
using testing::Player;

// Launches a game with a given bet, taps the pays button and reads the popup's child objects by
// name. Their texts and pictures are compared with amounts worked out here and with figures from
// ComputeParSheet. The bet is the test parameter and goes into the saved preferences before the
// launch, so each parameterised test runs once for each of the bets 1, 2 and 3. The last test uses
// a fixture of its own and compares one pixel before and after the popup opens.
std::string TextOf(const GameObject* object) {
  const Text* text = object ? object->GetComponent<Text>() : nullptr;
  return text ? text->text : "<none>";
}

// Keeps the order of the children, so comparing the result also checks the order of the symbols
// within a row. A child named Symbol must have an Image with a sprite.
std::vector<std::string> PicturesOf(const GameObject& row) {
  std::vector<std::string> pictures;
  for (const auto& child : row.children())
    if (child->name() == "Symbol") pictures.push_back(child->GetComponent<Image>()->sprite->path);
  return pictures;
}

// The normal spin of `briskal-math paytable` at the bet.
const BetFigures& ParSheetNormalSpin(std::int32_t bet) {
  // Computed on the first call and kept until the program ends, so all bets share one sheet and
  // the returned reference stays valid.
  static const std::vector<DistributionFigures> sheet = ComputeParSheet();
  // The bets are stored from bet 1 upwards, so bet 3 reads index 2.
  for (const DistributionFigures& d : sheet)
    if (d.stops.key == "normal") return d.bets[static_cast<std::size_t>(bet - 1)];
  throw std::logic_error("the par sheet has no normal spin");
}

class PaysScreenTest : public ::testing::TestWithParam<std::int32_t> {
 protected:
  void SetUp() override {
    // Stored before Launch so that the game starts with this bet; the subtitle is later checked
    // against the same value.
    fixture.prefs().SetInt("Bet", GetParam());
    fixture.Launch();
    // Tap returns the object that took the touch, so equality also shows that nothing lies over
    // the button.
    ASSERT_EQ(player.Tap("Pays"), fixture.Find("Pays"));
    fixture.Step();
    popup = fixture.Find("Popup");
    ASSERT_NE(popup, nullptr);
  }
  GameFixture fixture{DesignScreen()};
  Player player{fixture};
  GameObject* popup = nullptr;
};

TEST_P(PaysScreenTest, ShowsWhatEachWinTypePaysAtTheBet) {
  const std::int32_t bet = GetParam();
  EXPECT_EQ(TextOf(popup->FindChild("Subtitle")), "WINS IN CREDITS AT BET " + std::to_string(bet));
  struct Row {
    std::vector<std::int32_t> symbols;
    std::int32_t pays;
  };
  // These two prizes come from a table because they are no fixed multiple of the bet: 1000 times
  // the bet would give 2000 at bet 2, not 2500. The other rows are plain multiples, so 80 * bet is
  // 240 at bet 3.
  const std::array<std::int32_t, 3> jackpot{1000, 2500, 4000};
  const std::array<std::int32_t, 3> wilds{800, 1600, 2500};
  const std::vector<Row> rows = {
      {{1, 1, 1}, jackpot[static_cast<std::size_t>(bet - 1)]},
      {{2, 2, 2}, wilds[static_cast<std::size_t>(bet - 1)]},
      {{3, 3, 3}, 80 * bet},
      {{4, 4, 4}, 60 * bet},
      {{3, 4, 3}, 40 * bet},
      {{5, 5, 5}, 30 * bet},
      {{6, 6, 6}, 20 * bet},
      {{7, 7, 7}, 10 * bet},
      {{8, 8, 8}, 10 * bet},
      {{5, 6, 7}, 5 * bet},
      {{8, 8}, 5 * bet},
      {{8}, 2 * bet},
  };
  std::vector<const GameObject*> shown;
  for (const auto& child : popup->children())
    if (child->name() == "Pay Row") shown.push_back(child.get());
  // The counts must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(shown.size(), rows.size()) << "every win type";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    std::vector<std::string> pictures;
    for (const std::int32_t s : rows[r].symbols)
      pictures.push_back("Images/item_" + std::to_string(s));
    EXPECT_EQ(PicturesOf(*shown[r]), pictures);
    EXPECT_EQ(TextOf(shown[r]->FindChild("Amount")), FormatN0(rows[r].pays));
  }
  EXPECT_NE(TextOf(popup->FindChild("Wilds")).find("ANY SYMBOL"), std::string::npos);
}

TEST_P(PaysScreenTest, ShowsTheParSheetsExactFiguresOfANormalSpin) {
  const BetFigures& normal = ParSheetNormalSpin(GetParam());
  const Fraction rtp = normal.ReturnToPlayer();
  const Fraction hits = normal.HitFrequency();
  const std::string returned = TextOf(popup->FindChild("Return")->FindChild("Value"));
  const GameObject* hitLine = popup->FindChild("Hit Frequency");
  const std::string hitText = TextOf(hitLine->FindChild("Value"));
  const std::string hitLabel = TextOf(hitLine->FindChild("Label"));
  // Multiplying the numerator by 100 keeps the percentage an exact fraction until it is cut to two
  // decimals: 1.85232609983 becomes 185.23 %.
  EXPECT_EQ(returned, FormatFixed({rtp.numerator * 100, rtp.denominator}, 2) + " %");
  EXPECT_EQ(hitText, FormatFixed({hits.numerator * 100, hits.denominator}, 2) + " %");
  // The odds are the hit frequency turned over, hence the swapped numerator and denominator: 1 /
  // 0.265805 is about 3.762, shown as 3.76.
  EXPECT_EQ(hitLabel,
            "HIT FREQUENCY (1 IN " + FormatFixed({hits.denominator, hits.numerator}, 2) + ")");
  // As the README's par sheet has them: 1.85232609983, 1.85310147238, 1.85463446600 and
  // 0.265805486988 at every bet.
  const std::array<const char*, 3> printed{"185.23 %", "185.31 %", "185.46 %"};
  // Fixed texts also catch a change that moves the par sheet and the popup together, which the
  // comparisons with computed figures would let through.
  EXPECT_EQ(returned, printed[static_cast<std::size_t>(GetParam() - 1)]);
  EXPECT_EQ(hitText, "26.58 %");
  EXPECT_EQ(hitLabel, "HIT FREQUENCY (1 IN 3.76)");
}

TEST_P(PaysScreenTest, IsAWindowThatItsCrossAndEscapeClose) {
  Game& game = fixture.game();
  GameObject* bg = popup->parent();
  EXPECT_EQ(bg->name(), "BG");
  EXPECT_EQ(bg->parent(), game.gameView);
  EXPECT_EQ(bg->size, (Vec2{game.W_WIDTH, game.W_HEIGHT}));
  EXPECT_NE(player.Tap("Spin"), fixture.Find("Spin")) << "the dimming takes the touch";
  EXPECT_FALSE(player.Key(GameKey::kSpin));
  EXPECT_FALSE(game.isSpinning);

  const GameObject* close = popup->FindChild("Close");
  ASSERT_NE(close, nullptr);
  // Clears earlier sounds so that the single one counted below belongs to the closing.
  fixture.audio().Clear();
  // Bet 1 closes by the cross and the other bets by the back key, so one test body covers both
  // ways.
  if (GetParam() == 1) {
    EXPECT_EQ(player.Tap(*close), close);
  } else {
    EXPECT_TRUE(player.Key(GameKey::kBack));
  }
  ASSERT_EQ(fixture.audio().played().size(), 1u);
  EXPECT_EQ(fixture.audio().played()[0].clip, "button");
  fixture.Step();
  EXPECT_EQ(fixture.Find("Popup"), nullptr);
  EXPECT_TRUE(player.Key(GameKey::kSpin)) << "the machine is reachable again";
}

INSTANTIATE_TEST_SUITE_P(Bets, PaysScreenTest, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Bet" + std::to_string(info.param); });

TEST(PaysScreenRenderTest, DrawsThePanelOverTheDimmedMachine) {
  GameFixture fixture(DesignScreen());
  fixture.Launch();
  Player player(fixture);
  constexpr Vec2 kBesideThePanel{300, -400};  // the BetMax key's gold rim, right of the panel
  player.Render();
  const Rgba8 machine = player.PixelAt(kBesideThePanel);
  player.Tap("Pays");
  fixture.Step();
  ASSERT_TRUE(player.RenderPng("pays_screen.png"));
  const Rgba8 dimmed = player.PixelAt(kBesideThePanel);
  // The point lies outside the panel, so only the dimming changes it. A channel of 255 is expected
  // at 127, give or take 3.
  EXPECT_NEAR(dimmed.r, machine.r / 2, 3) << "half the light of the machine beneath";
  EXPECT_NEAR(dimmed.g, machine.g / 2, 3);
}

}  // namespace
}  // namespace briskal
