// A press on Spin while the reels run brakes them at once, left to right, onto
// the outcome decided at the first press: the result, the saves, the reports,
// the sounds and even the generator's draws are those of the unhurried spin.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "reels/effect.h"
#include "reels/item.h"
#include "reels/reel.h"
#include "tests/support/spin_rig.h"

namespace briskal {
namespace {

using testing::SpinDraws;
using testing::SpinRig;

// Everything a spin leaves behind that a player, the saved game or the game
// service could tell apart.
struct SpinTrace {
  std::vector<std::int32_t> shown;  // the strip position on the payline of each reel
  std::vector<std::int32_t> stopOrder;
  double lastStopAfterPress = -1;  // game seconds from the first press
  std::vector<std::string> keysWritten;
  std::vector<std::optional<std::string>> saved;
  std::vector<std::string> reports;
  std::vector<std::string> clips;
  bool banner = false;
  bool coversFlashed = false;
  std::uint32_t nextDraw = 0;
};

// Seeds a big win with suspense, so the right reel runs long and the covers
// flash, presses Spin, presses it again once `pressAgain` holds (never when
// empty), and plays the spin to its end.
SpinTrace PlaySpin(const std::function<bool(const Game&, double)>& pressAgain) {
  SpinRig rig;
  Game& game = rig.Launch();
  rig.SeedNextSpin([](const SpinDraws& d) {
    return d.suspense && d.win >= BIG_WIN_FACTOR * 3 && d.types[0] <= WIN_TYPE_TRIPLE_8;
  });
  SpinTrace trace;
  for (Reel* reel : game.reels)
    reel->OnReelStopped = [&, inner = reel->OnReelStopped](std::int32_t tag) {
      trace.stopOrder.push_back(tag);
      inner(tag);
    };
  rig.store.Clear();
  rig.fixture.calls().Clear();
  rig.fixture.audio().Clear();
  const double press = rig.now();
  rig.Tap("Spin");
  bool pressed = !pressAgain;
  for (int frame = 0; frame < 60 * 15 && game.isSpinning; ++frame) {
    if (!pressed && pressAgain(game, rig.now() - press)) {
      rig.Tap("Spin");
      pressed = true;
    }
    rig.Step();
    if (trace.stopOrder.size() == 3 && trace.lastStopAfterPress < 0)
      trace.lastStopAfterPress = rig.now() - press;
    trace.banner |= rig.scene().Find("Result Text") != nullptr;
    for (const Effect* cover : game.reels_effect) trace.coversFlashed |= cover->isRunningEffect;
  }
  EXPECT_TRUE(pressed) << "the second press never came";
  EXPECT_FALSE(game.isSpinning) << "the spin never ended";
  for (const Reel* reel : game.reels) trace.shown.push_back(reel->items()[2]->GetIndex());
  trace.keysWritten = rig.KeysWritten();
  for (const char* key : {"Credit", "SpinCount", "WinAll", "Bet", "Reel"})
    trace.saved.push_back(rig.fixture.Saved(key));
  trace.reports = rig.fixture.calls().Matching({"gameService."});
  for (const auto& played : rig.fixture.audio().played()) trace.clips.push_back(played.clip);
  trace.nextDraw = rig.fixture.random().Next32();
  return trace;
}

struct QuickStopCase {
  const char* name;
  std::function<bool(const Game&, double)> when;
};

class QuickStopTest : public ::testing::TestWithParam<QuickStopCase> {};

TEST_P(QuickStopTest, GivesTheUnhurriedSpinsResultSavesReportsAndSoundsSooner) {
  const SpinTrace unhurried = PlaySpin({});
  const SpinTrace quick = PlaySpin(GetParam().when);

  EXPECT_EQ(quick.shown, unhurried.shown);
  EXPECT_EQ(quick.stopOrder, (std::vector<std::int32_t>{0, 1, 2})) << "still left to right";
  EXPECT_EQ(quick.keysWritten, unhurried.keysWritten);
  EXPECT_EQ(quick.saved, unhurried.saved);
  EXPECT_FALSE(unhurried.reports.empty()) << "the seeded spin wins";
  EXPECT_EQ(quick.reports, unhurried.reports);
  EXPECT_EQ(quick.clips, unhurried.clips)
      << "the button, the loop, three stops, the win, the count";
  EXPECT_TRUE(quick.banner);
  EXPECT_TRUE(quick.coversFlashed);
  EXPECT_EQ(quick.nextDraw, unhurried.nextDraw) << "the brakes drew what they draw unhurried";
  EXPECT_LT(quick.lastStopAfterPress, unhurried.lastStopAfterPress - 0.3);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, QuickStopTest,
    ::testing::Values(QuickStopCase{"BeforeTheOtherReelsStart",
                                    [](const Game&, double since) { return since >= 0.05; }},
                      QuickStopCase{"AllRunningNoneBraked",
                                    [](const Game&, double since) { return since >= 0.5; }},
                      QuickStopCase{"TheLeftReelBraking",
                                    [](const Game& g, double) {
                                      return g.reels[0]->stop() >= 0 && g.reel_status[0] == 1;
                                    }},
                      QuickStopCase{"OnlyTheRightReelRunning",
                                    [](const Game& g, double) {
                                      return g.reel_status[1] == 0 && g.reel_status[2] == 1;
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuickStopPhaseTest, APressAfterTheReelsStoppedChangesNothing) {
  SpinRig rig;
  Game& game = rig.Launch();
  rig.SeedNextSpin([](const SpinDraws& d) { return d.win > 0; });
  rig.Tap("Spin");
  ASSERT_TRUE(rig.RunUntil([&] { return game.reel_status == std::array<std::int32_t, 3>{}; }));
  const std::size_t sounds = rig.fixture.audio().played().size();
  rig.Tap("Spin");  // settling: nothing to brake
  EXPECT_TRUE(game.isSpinning);
  EXPECT_EQ(rig.fixture.audio().played().size(), sounds) << "ignored without a sound";
  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }));
  EXPECT_EQ(rig.fixture.SavedLong("SpinCount"), 1);
}

}  // namespace
}  // namespace briskal
