// Autospin through the real scene: Spin held 0.6 s (or Shift+Space) starts it;
// it spins as a player pressing Spin would, and ends at a press on Spin, when
// a window opens, when the balance cannot pay the bet, and after a big win.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "reels/reel.h"
#include "tests/support/spin_rig.h"
#include "ui/number.h"

namespace briskal {
namespace {

using testing::SpinDraws;
using testing::SpinRig;

std::string SpinFace(const Game& game) {
  return game.spinButton->targetGraphic->sprite->path;
}

// Counts spins whose result has been saved. The count goes up while the win is still being added
// to the credit, so it can reach 1 with isSpinning still true.
std::int64_t Spins(SpinRig& rig) {
  return rig.fixture.SavedLong("SpinCount").value_or(0);
}

// Runs until the spin under way, if any, has ended and then a while longer,
// time enough for autospin to have started another.
void RunPastTheSpin(SpinRig& rig) {
  // A failed ASSERT here leaves this helper but not the test that called it.
  ASSERT_TRUE(rig.RunUntil([&] { return !rig.game().isSpinning; }, 15));
  rig.Run(2);
}

TEST(AutospinTest, HoldingSpinStartsItAndItSpinsAsPressedSpinsWould) {
  SpinRig autoRig;
  Game& game = autoRig.Launch();
  autoRig.Press("Spin");
  autoRig.Run(0.55);
  EXPECT_FALSE(game.autospin().isAutoSpin());
  EXPECT_FALSE(game.isSpinning) << "a press spins on its release";
  autoRig.Run(0.1);
  EXPECT_TRUE(game.autospin().isAutoSpin()) << "held 0.6 s";
  EXPECT_TRUE(game.isSpinning) << "the first spin at once";
  EXPECT_EQ(SpinFace(game), "Images/bt_spin_auto");
  autoRig.Release();
  EXPECT_TRUE(game.autospin().isAutoSpin()) << "the release of the hold is no press";
  for (const Reel* reel : game.reels) EXPECT_EQ(reel->stop(), -1) << "nor a quick stop";

  ASSERT_TRUE(autoRig.RunUntil([&] { return Spins(autoRig) == 4 && !game.isSpinning; }, 60));
  autoRig.Tap("Spin");
  EXPECT_FALSE(game.autospin().isAutoSpin());
  EXPECT_EQ(SpinFace(game), "Images/bt_spin");

  // The same seed, four spins pressed by hand: the same outcomes, the same saves.
  SpinRig handRig;
  Game& pressed = handRig.Launch();
  for (int spin = 0; spin < 4; ++spin) {
    handRig.Tap("Spin");
    ASSERT_TRUE(handRig.RunUntil([&] { return !pressed.isSpinning; }, 15));
  }
  for (const char* key : {"Credit", "SpinCount", "WinAll", "Bet", "Reel"})
    EXPECT_EQ(autoRig.fixture.Saved(key), handRig.fixture.Saved(key)) << key;
  EXPECT_EQ(autoRig.fixture.random().Next32(), handRig.fixture.random().Next32());
}

TEST(AutospinTest, OnOffAndOnAgainInOneFrameItStillTakesOneBetASpin) {
  SpinRig rig;
  Game& game = rig.Launch();
  ASSERT_TRUE(rig.Key(GameKey::kAutoSpin));
  ASSERT_TRUE(rig.Key(GameKey::kAutoSpin));
  ASSERT_TRUE(rig.Key(GameKey::kAutoSpin));
  EXPECT_TRUE(game.autospin().isAutoSpin());
  std::int64_t credit = game._credit;
  int bets = 0;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    rig.Step();
    if (game._credit == credit - game._bet) ++bets;
    credit = game._credit;
  }
  const std::int64_t spins = Spins(rig);
  EXPECT_GE(spins, 3);
  EXPECT_LE(bets, spins + 1) << "one bet a spin: no second autospin pressed Spin too";
}

TEST(AutospinTest, APressOnSpinEndsItAndTheSpinUnderWayPlaysOut) {
  SpinRig rig;
  Game& game = rig.Launch();
  ASSERT_TRUE(rig.Key(GameKey::kAutoSpin));
  EXPECT_TRUE(game.autospin().isAutoSpin());
  rig.Run(0.3);
  rig.Tap("Spin");
  EXPECT_FALSE(game.autospin().isAutoSpin());
  EXPECT_EQ(SpinFace(game), "Images/bt_spin");
  for (const Reel* reel : game.reels) EXPECT_EQ(reel->stop(), -1) << "not hurried";
  RunPastTheSpin(rig);
  EXPECT_EQ(Spins(rig), 1);
}

TEST(AutospinTest, AWindowOpeningEndsIt) {
  SpinRig rig;
  Game& game = rig.Launch();
  ASSERT_TRUE(rig.Key(GameKey::kAutoSpin));
  rig.Run(0.3);
  game.ShowBanner(std::make_shared<const PixelData>(
                      PixelData{400, 300, std::vector<std::uint8_t>(400 * 300 * 4, 200)}),
                  "");
  rig.Step();
  EXPECT_FALSE(game.autospin().isAutoSpin()) << "the banner covers Spin";
  RunPastTheSpin(rig);
  EXPECT_EQ(Spins(rig), 1);
  ASSERT_TRUE(rig.Key(GameKey::kBack));  // the banner closes; autospin stays off
  rig.Run(2);
  EXPECT_EQ(Spins(rig), 1);
}

TEST(AutospinTest, ABalanceThatCannotPayTheBetEndsItWithoutTheFreeCreditsScreen) {
  SpinRig rig;
  rig.fixture.prefs().SetLong("Credit", 3);
  Game& game = rig.Launch();
  rig.SeedNextSpin([](const SpinDraws& d) { return d.win == 0; });
  ASSERT_TRUE(rig.Key(GameKey::kAutoSpin));
  RunPastTheSpin(rig);
  EXPECT_FALSE(game.autospin().isAutoSpin());
  EXPECT_EQ(Spins(rig), 1);
  EXPECT_EQ(game._credit, 0);
  EXPECT_FALSE(rig.fixture.calls().Contains("log: OnFreeCredits")) << "no window asked for";
}

TEST(AutospinTest, ItEndsOnceAWinOfTenBetsOrMoreHasBeenCelebrated) {
  struct Case {
    const char* name;
    bool big;
  };
  for (const Case c : {Case{"a small win goes on", false}, Case{"a big win ends it", true}}) {
    SCOPED_TRACE(c.name);
    SpinRig rig;
    Game& game = rig.Launch();
    rig.SeedNextSpin([&](const SpinDraws& d) {
      return d.win > 0 && (d.win >= BIG_WIN_FACTOR * 3) == c.big;
    });
    ASSERT_TRUE(rig.Key(GameKey::kAutoSpin));
    ASSERT_TRUE(rig.RunUntil([&] { return Spins(rig) == 1; }));
    EXPECT_TRUE(game.autospin().isAutoSpin()) << "while the win counts up";
    ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 15));
    EXPECT_EQ(game.autospin().isAutoSpin(), !c.big);
    EXPECT_EQ(rig.RunUntil([&] { return game.isSpinning; }, 2), !c.big) << "the next spin";
  }
}

TEST(AutospinTest, TheSpinKeySaysAutoOverSkipAndAPressEndsAutospinBeforeTheCount) {
  SpinRig rig;
  Game& game = rig.Launch();
  rig.SeedNextSpin([](const SpinDraws& d) { return d.win >= 20; });
  ASSERT_TRUE(rig.Key(GameKey::kAutoSpin));
  ASSERT_TRUE(rig.RunUntil([&] { return Spins(rig) == 1; }));
  ASSERT_TRUE(game.creditNumber->isCounting());
  EXPECT_EQ(SpinFace(game), "Images/bt_spin_auto") << "while the win counts up too";
  rig.Tap("Spin");
  EXPECT_FALSE(game.autospin().isAutoSpin());
  EXPECT_TRUE(game.creditNumber->isCounting()) << "the press ended autospin, not the count";
  EXPECT_EQ(SpinFace(game), "Images/bt_spin_skip") << "now a press takes the rest";
  rig.Tap("Spin");
  EXPECT_FALSE(game.creditNumber->isCounting());
  EXPECT_TRUE(game.isSpinning) << "and then spins, as a press on an idle machine";
  EXPECT_EQ(SpinFace(game), "Images/bt_spin");
}

}  // namespace
}  // namespace briskal
