// The spin cycle through the real start scene and frame loop: presses go
// through the hit test, the reels run in the fixed step, the result lands in
// the protected store. Outcomes are chosen by seeding the shared generator
// with a seed found by replaying the decision.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "platform/audio_source.h"
#include "platform/http_client.h"
#include "reels/effect.h"
#include "reels/item.h"
#include "reels/reel.h"
#include "tests/support/spin_rig.h"
#include "tests/support/windows.h"
#include "ui/animating.h"
#include "ui/display_format.h"
#include "ui/number.h"

namespace briskal {
namespace {

using testing::OpenDialogs;
using testing::SpinDraws;
using testing::SpinRig;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kEps = 1e-6;
// Game seconds a running reel takes to pass one cell. Brakes are drawn in cells, so this turns
// them into times: 20 cells are 0.6 s.
constexpr double kCell = 0.03;

const GPGSIds& Ids(SpinRig& rig) {
  return rig.fixture.settings().gameServiceIds;
}

// Names of the sounds played since `from`, in order.
std::vector<std::string> ClipsSince(SpinRig& rig, std::size_t from) {
  // `from` is the length of the played list noted before the step under test. The list must not be
  // cleared in between, or the index would point past the new sounds.
  std::vector<std::string> clips;
  const auto& played = rig.fixture.audio().played();
  for (std::size_t i = from; i < played.size(); ++i) clips.push_back(played[i].clip);
  return clips;
}

std::size_t Count(const std::vector<std::string>& clips, std::string_view clip) {
  return static_cast<std::size_t>(std::ranges::count(clips, clip));
}

// When each phase of one spin happened, in game time.
struct Timeline {
  double press = 0;
  // In the times, -1 marks a phase that has not happened yet. SpinToResult fills a time in only
  // while it is negative, so the first sighting stays.
  std::array<double, 3> started{-1, -1, -1};
  std::array<double, 3> broke{-1, -1, -1};
  // Cells a reel still had to run when it braked, as its OnReelBroke reported them. The next
  // reel's brake is reckoned from this number as well as from its own draw.
  std::array<std::int32_t, 3> gap{};
  std::array<double, 3> stopped{-1, -1, -1};
  std::vector<std::int32_t> stopOrder;
  double loopEnded = -1;
  double saved = -1;
};

// Listens in on the reels' reports, leaving the game's own handlers in place.
void Listen(SpinRig& rig, Timeline& t) {
  // Each new handler takes a copy of the one before it and calls it last, so the game still gets
  // every report. The handlers refer to `rig` and `t`, which must therefore live as long as a reel
  // can report.
  for (Reel* reel : rig.game().reels) {
    reel->OnReelBroke = [&rig, &t, inner = reel->OnReelBroke](std::int32_t gap, std::int32_t tag) {
      t.broke[static_cast<std::size_t>(tag)] = rig.now();
      t.gap[static_cast<std::size_t>(tag)] = gap;
      inner(gap, tag);
    };
    reel->OnReelStopped = [&rig, &t, inner = reel->OnReelStopped](std::int32_t tag) {
      t.stopped[static_cast<std::size_t>(tag)] = rig.now();
      t.stopOrder.push_back(tag);
      inner(tag);
    };
  }
}

// Presses "Spin" and steps frame by frame until the result is saved.
Timeline SpinToResult(SpinRig& rig) {
  // Listening starts before the press, so no report is missed. If nothing is saved within 600
  // frames, 10 s of game time, `saved` stays -1, which is what callers check first.
  Timeline t;
  Listen(rig, t);
  Game& game = rig.game();
  // Emptied just before the press, so that the first write seen in the loop below is this spin's
  // result and not something the launch saved.
  rig.store.Clear();
  t.press = rig.now();
  rig.Tap("Spin");
  for (int frame = 0; frame < 60 * 10 && t.saved < 0; ++frame) {
    rig.Step();
    for (std::size_t i = 0; i < 3; ++i)
      if (t.started[i] < 0 && game.reels[i]->isSpinning) t.started[i] = rig.now();
    // Read after the step, so it tells the frame in which the loop fell silent. It means something
    // only for a spin with sound: a source that never played would be noted in the very first
    // frame.
    if (t.loopEnded < 0 && !game.reelSource->isPlaying()) t.loopEnded = rig.now();
    if (!rig.store.written().empty()) t.saved = rig.now();
  }
  return t;
}

// The game moves in frames, so an event due between two of them shows at the later one. A brake
// due 0.87 s after the press may be seen up to about 0.887 s, but never before 0.87 s.
void ExpectWithinAFrameAfter(double actual, double earliest, const char* what) {
  EXPECT_GE(actual, earliest - kEps) << what;
  EXPECT_LE(actual, earliest + kFrame + kEps) << what;
}

struct TimelineCase {
  const char* name;
  bool suspense;
};
// gtest finds this overload by argument-dependent lookup and shows the case by its name when a
// test fails. Without it the struct would be printed as raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) {
  *os << c.name;
}

class SpinTimelineTest : public ::testing::TestWithParam<TimelineCase> {};

TEST_P(SpinTimelineTest, FromThePressToTheSavedResult) {
  SpinRig rig;
  Game& game = rig.Launch();
  rig.SeedNextSpin([&](const SpinDraws& d) { return d.suspense == GetParam().suspense; });
  // The prediction leaves `after` where the generator should stand when the spin is over. It has
  // to be made after the seeding and before the press, since the press is what draws from the real
  // generator.
  Random after;
  const SpinDraws d = rig.PredictNextSpin(&after);
  const std::size_t soundsBefore = rig.fixture.audio().played().size();

  const Timeline t = SpinToResult(rig);
  ASSERT_GE(t.saved, 0) << "the result was never saved";

  // The outcome the press decided is the one the reels show.
  EXPECT_EQ(game.reel_index, d.stops);
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_EQ(game.reels[i]->items()[2]->GetIndex(), d.stops[i]) << "reel " << i;
  // The win was worked out from the same draws as the stops, so the prediction and the game must
  // agree on both.
  EXPECT_EQ(game._win, d.win);
  EXPECT_TRUE(d.lucky) << "a new player's first spin is lucky";
  EXPECT_GE(game._luckyTimer, 6);
  EXPECT_LE(game._luckyTimer, 10) << "a streak of 7 to 11 spins, this one included";

  // Reels start 0.2 s apart.
  for (std::size_t i = 0; i < 3; ++i)
    ExpectWithinAFrameAfter(t.started[i] - t.press, 0.2 * static_cast<double>(i), "reel start");

  // The left reel brakes 20 to 29 cells after the press, each further one
  // 5 to 7 cells (25 to 36 with suspense) after the previous stop position
  // reaches the line.
  EXPECT_GE(d.firstBrake * kCell, 0.6 - kEps);
  EXPECT_LE(d.firstBrake * kCell, 0.87 + kEps);
  ExpectWithinAFrameAfter(t.broke[0] - t.press, d.firstBrake * kCell, "left brake");
  // The wait is the left reel's remaining run plus the middle reel's own draw. With a gap of 4 and
  // a draw of 5 the middle reel brakes 9 cells, or 0.27 s, after the left one.
  ExpectWithinAFrameAfter(t.broke[1] - t.broke[0], (t.gap[0] + d.middleBrake) * kCell,
                          "middle brake");
  ExpectWithinAFrameAfter(t.broke[2] - t.broke[1], (t.gap[1] + d.rightBrake) * kCell,
                          "right brake");
  // In time, the right reel runs on for 0.75 to 1.08 s with suspense and for 0.15 to 0.21 s
  // without, counted from the moment the middle reel's stop position reaches the line.
  if (GetParam().suspense) {
    EXPECT_GE(d.rightBrake, 25);
    EXPECT_LE(d.rightBrake, 36);
  } else {
    EXPECT_GE(d.rightBrake, 5);
    EXPECT_LE(d.rightBrake, 7);
  }
  // The bounds leave one cell of room below and 0.1 s above. A gap of 4 cells accepts anything
  // from 0.09 to 0.22 s between brake and stop.
  EXPECT_GE(t.stopped[0] - t.broke[0], (t.gap[0] - 1) * kCell) << "the left reel runs its gap";
  EXPECT_LE(t.stopped[0] - t.broke[0], t.gap[0] * kCell + 0.1);

  // Left to right; the loop ends with the last reel; the result 0.3 s later.
  EXPECT_EQ(t.stopOrder, (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_LT(t.stopped[0], t.stopped[1]);
  EXPECT_LT(t.stopped[1], t.stopped[2]);
  // One time comes from the reel's handler and the other from the look after the step. They are
  // equal only if the loop is silenced in the same frame in which the last reel stops.
  EXPECT_DOUBLE_EQ(t.loopEnded, t.stopped[2]);
  EXPECT_NEAR(t.saved - t.stopped[2], 0.3, kEps);

  // Sounds: the button at the press, the loop on its own player, a stop per reel.
  const auto& played = rig.fixture.audio().played();
  // Two new sounds must be there before the lines below read the entries at soundsBefore and
  // soundsBefore + 1; with fewer, those reads would run past the end.
  ASSERT_GT(played.size(), soundsBefore + 1);
  EXPECT_EQ(played[soundsBefore].clip, "button");
  EXPECT_DOUBLE_EQ(played[soundsBefore].time, t.press);
  EXPECT_EQ(played[soundsBefore + 1].clip, "reel_" + std::to_string(d.loop));
  EXPECT_TRUE(played[soundsBefore + 1].loop);
  EXPECT_FLOAT_EQ(played[soundsBefore + 1].volume, 0.5f);
  // Collected from the whole list and not from soundsBefore on, so a stop sound played before this
  // spin would fail the comparison too.
  std::vector<double> stopTimes;
  for (const auto& p : played)
    if (p.clip == "stop") stopTimes.push_back(p.time);
  EXPECT_EQ(stopTimes, (std::vector<double>{t.stopped[0], t.stopped[1], t.stopped[2]}));

  // The saves, in order and as one group, with their values.
  EXPECT_EQ(rig.KeysWritten(),
            (std::vector<std::string>{"(", "Credit", "SpinCount", "WinAll", "Bet", "Reel", ")"}));
  // The rig starts with 300 credits and a bet of 3. A win of 10, for example, must be saved as
  // 307.
  EXPECT_EQ(rig.fixture.SavedLong("Credit"), 300 - 3 + d.win);
  EXPECT_EQ(rig.fixture.SavedLong("SpinCount"), 1);
  EXPECT_EQ(rig.fixture.SavedLong("WinAll"), d.win);
  EXPECT_EQ(rig.fixture.SavedLong("Bet"), 3);
  EXPECT_EQ(rig.fixture.Saved("Reel"), std::to_string(d.stops[0]) + "|" +
                                           std::to_string(d.stops[1]) + "|" +
                                           std::to_string(d.stops[2]));

  // The reports follow the saves, and only after a win.
  const auto reports = rig.fixture.calls().Matching({"gameService.Report"});
  if (d.win == 0) {
    EXPECT_TRUE(reports.empty());
  } else {
    ASSERT_FALSE(reports.empty());
    // The last report is the score, as an achievement may be reported before it. The saved total
    // started from nothing, so here it equals this one win.
    EXPECT_EQ(reports.back(), "gameService.ReportScore " + std::to_string(d.win) + " " +
                                  Ids(rig).leaderboard_total_wins);
  }

  // Once the counter has caught up, the generator stands where the replay ends:
  // nothing else drew, and the review chance only after a win.
  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 15));
  // Next32() moves the generator on, so this has to come last. One draw too many or too few
  // anywhere in the spin would shift the sequence and give a different number here.
  EXPECT_EQ(rig.fixture.random().Next32(), after.Next32());
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinTimelineTest,
                         ::testing::Values(TimelineCase{"NoPairOnTheFirstTwoReels", false},
                                           TimelineCase{"PairOnTheFirstTwoReels", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpinCycleTest, TheStoreHoldsTheOldBalanceWhileTheReelsRun) {
  SpinRig rig;
  rig.fixture.prefs().SetLong("Credit", 120);
  Game& game = rig.Launch();
  rig.store.Clear();
  rig.Tap("Spin");
  EXPECT_EQ(game._credit, 117) << "the bet is taken at once";
  EXPECT_EQ(game.creditNumber->current(), 117) << "and shown at once";
  EXPECT_EQ(game.winNumber->text, "0");
  // Too early for any result: the left reel brakes after 0.6 s at the soonest, the other two at
  // least 5 cells or 0.15 s later each, and the result follows the last stop by 0.3 s. That makes
  // 1.2 s or more.
  rig.Run(0.8);
  EXPECT_TRUE(game.isSpinning);
  EXPECT_TRUE(rig.store.written().empty()) << "nothing is saved while the reels run";
  EXPECT_EQ(rig.fixture.SavedLong("Credit"), 120);
}

TEST(SpinCycleTest, ALosingSpinEndsWithTheResult) {
  SpinRig rig;
  Game& game = rig.Launch();
  rig.SeedNextSpin([](const SpinDraws& d) { return d.win == 0; });
  const std::size_t soundsBefore = rig.fixture.audio().played().size();
  const Timeline t = SpinToResult(rig);
  ASSERT_GE(t.saved, 0);

  // SpinToResult returns right after the frame that wrote the store, with no further step, so this
  // sees the state of that very frame. A loss has no count-up to wait for.
  EXPECT_FALSE(game.isSpinning) << "the frame that saves the result ends the spin";
  EXPECT_FALSE(game.isRunLineEffect);
  EXPECT_EQ(game.winNumber->text, "0");
  EXPECT_EQ(game.creditNumber->current(), 297);
  EXPECT_FALSE(game.creditNumber->isCounting());
  EXPECT_EQ(rig.fixture.SavedLong("WinAll"), 0) << "saved, unchanged";
  EXPECT_EQ(rig.KeysWritten(),
            (std::vector<std::string>{"(", "Credit", "SpinCount", "WinAll", "Bet", "Reel", ")"}));
  EXPECT_TRUE(rig.fixture.calls().Matching({"gameService.Report"}).empty());
  EXPECT_EQ(Count(ClipsSince(rig, soundsBefore), "win"), 0u);
  EXPECT_EQ(rig.scene().Find("Result Text"), nullptr);
  for (Effect* cover : game.reels_effect) EXPECT_FALSE(cover->isRunningEffect);

  // The machine takes the next spin at once.
  rig.Tap("Spin");
  EXPECT_TRUE(game.isSpinning);
  // The second bet is taken from the balance the first spin left: 300 - 3 = 297, then 297 - 3 =
  // 294.
  EXPECT_EQ(game._credit, 294);
}

// A win's celebration by its size: the cover flash from ten bets, the banner
// by win type, the pulse of the winning cells always.
struct WinCase {
  const char* name;
  std::int32_t bet;
  // Compared with window[reel][1], the middle row of what each reel will show. The seeding below
  // tries draws until all three match.
  std::array<std::int32_t, 3> line;  // the payline symbols to seed for
  std::int32_t win;
  // Decided by the win in bets, not in credits: 10 credits at bet 1 are exactly ten bets and
  // flash, while 5 credits at bet 1 do not.
  bool flash;
  const char* banner;  // null: none
  std::array<bool, 3> pulsing;
};
void PrintTo(const WinCase& c, std::ostream* os) {
  *os << c.name;
}

class SpinWinTest : public ::testing::TestWithParam<WinCase> {};

TEST_P(SpinWinTest, PaysAndCelebrates) {
  const WinCase& c = GetParam();
  SpinRig rig;
  rig.fixture.prefs().SetInt("Bet", c.bet);
  // Starting from a total other than zero shows that the win is added to the saved number and does
  // not replace it.
  rig.fixture.prefs().SetLong("WinAll", 1000);
  Game& game = rig.Launch();
  rig.SeedNextSpin([&](const SpinDraws& d) {
    return d.window[0][1] == c.line[0] && d.window[1][1] == c.line[1] &&
           d.window[2][1] == c.line[2];
  });
  const SpinDraws d = rig.PredictNextSpin();
  // Checked before anything is played, so a change in what a line pays stops the test here and is
  // not mistaken for a fault in the celebration.
  ASSERT_EQ(d.win, c.win);
  const std::size_t soundsBefore = rig.fixture.audio().played().size();
  const double resultAt = SpinToResult(rig).saved;
  ASSERT_GE(resultAt, 0);

  EXPECT_EQ(game._win, c.win);
  EXPECT_TRUE(game.isSpinning) << "a win ends the spin when the balance has counted up";
  EXPECT_TRUE(game.isRunLineEffect);
  EXPECT_EQ(game.winNumber->text, FormatN0(c.win));
  EXPECT_EQ(rig.fixture.SavedLong("WinAll"), 1000 + c.win);
  EXPECT_EQ(rig.fixture.SavedLong("Credit"), 300 - c.bet + c.win);
  const auto& played = rig.fixture.audio().played();
  const auto win =
      std::ranges::find_if(played.begin() + static_cast<std::ptrdiff_t>(soundsBefore), played.end(),
                           [](const auto& p) { return p.clip == "win"; });
  // The iterator is read in the next lines, which must not happen if no win sound was found.
  ASSERT_NE(win, played.end());
  EXPECT_FLOAT_EQ(win->volume, 0.3f);
  // The win sound belongs to the frame that saves the result; both times are read from the same
  // game clock, so they can be compared exactly.
  EXPECT_DOUBLE_EQ(win->time, resultAt);

  // The cells of the win pulse from the result on, every half second until
  // the count-up is done.
  const auto pulsing = [&](std::size_t reel) {
    return game.reels[reel]->items()[2]->isRunningEffect;
  };
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(pulsing(i), c.pulsing[i]) << "reel " << i;

  for (std::size_t i = 0; i < 3; ++i) {
    // The three covers flash together or not at all, whichever cells are part of the win.
    EXPECT_EQ(game.reels_effect[i]->isRunningEffect, c.flash) << "cover " << i;
    if (c.flash) {
      ASSERT_NE(game.reels_effect[i]->cover, nullptr);
      ASSERT_NE(game.reels_effect[i]->cover->sprite, nullptr);
      EXPECT_EQ(game.reels_effect[i]->cover->sprite->path, "Images/reel_cover_on");
    }
  }

  GameObject* banner = rig.scene().Find("Result Text");
  if (!c.banner) {
    EXPECT_EQ(banner, nullptr);
  } else {
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->parent(), game.gameView);
    EXPECT_EQ(banner->localPosition, (Vec3{0, 0, 0}));
    const Image* image = banner->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->sprite, nullptr);
    EXPECT_EQ(image->sprite->path, c.banner);
    EXPECT_EQ(banner->size, image->sprite->nativeSize);
    EXPECT_NE(banner->GetComponent<Animating>(), nullptr);
    // Looks at every frame of the first half second, since the swelling is over by its end. The
    // peak may fall between two frames, hence the tolerance of 0.05.
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
      rig.Step();
      largest = std::max(largest, banner->localScale.x);
    }
    EXPECT_NEAR(largest, 1.2f, 0.05f) << "it swells to 1.2";
    EXPECT_FLOAT_EQ(banner->localScale.x, 1.0f) << "and settles back";
    // It fades out over its last half second instead of vanishing.
    rig.Run(0.9);
    // 1.4 s after the result, made up of 30 frames and this 0.9 s. The fade starts at 1.5 s, so
    // the picture must still be fully opaque.
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    rig.Run(0.35);
    // Now 1.75 s after the result: halfway through the fade from 1.5 s to 2 s, so about half the
    // opacity is left.
    EXPECT_NEAR(image->color.a, 0.5f, 0.1f);
    rig.Run(0.2);
    // At 1.95 s about a tenth of the opacity is left. `image` belongs to the banner, so it may be
    // read only while the banner is still found in the scene.
    ASSERT_NE(rig.scene().Find("Result Text"), nullptr);
    EXPECT_LT(image->color.a, 0.15f);
    rig.Run(0.1);
    EXPECT_EQ(rig.scene().Find("Result Text"), nullptr) << "gone 2 s after the result";
  }

  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 20));
  EXPECT_FALSE(game.isRunLineEffect);
  EXPECT_EQ(game.creditNumber->current(), 300 - c.bet + c.win);
  EXPECT_GT(Count(ClipsSince(rig, soundsBefore), "credit"), 0u) << "the balance counts up";
  // A pulse that was under way when the count ended may still finish. One second covers two of the
  // half-second beats, so a pulse that kept repeating would show.
  rig.Run(1);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(pulsing(i)) << "no pulse after the count";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinWinTest,
    ::testing::Values(
        WinCase{"SuperTriple", 3, {1, 1, 1}, 4000, true, "Images/txt_super", {true, true, true}},
        WinCase{
            "OneBarsAtBetOne", 1, {7, 7, 7}, 10, true, "Images/txt_awesome", {true, true, true}},
        WinCase{"TwoEightsAtBetOne", 1, {8, 0, 8}, 5, false, nullptr, {true, false, true}},
        WinCase{"WildSevensAtBetTwo",
                2,
                {2, 3, 3},
                320,
                true,
                "Images/txt_triple",
                {true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// A press on Spin or BetMax while a win counts up: the whole win shows at
// once, the spin ends as the count's end would end it, then the press spins.
class CountUpCutShortTest : public ::testing::TestWithParam<const char*> {};

// Runs once for each button. The first spin is interrupted in its count-up, and everything checked
// right after the press happens without a single step in between.
TEST_P(CountUpCutShortTest, APressShowsTheWholeWinEndsTheSpinAndSpinsAgain) {
  SpinRig rig;
  rig.fixture.prefs().SetInt("Bet", 2);
  Game& game = rig.Launch();
  const Image* face = game.spinButton->targetGraphic;
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->sprite->path, "Images/bt_spin");
  // A large win keeps the counter busy for longer than the 12 frames stepped below; with a small
  // one the count could be over before the press.
  rig.SeedNextSpin([](const SpinDraws& d) { return d.win >= 100; });
  const SpinDraws d = rig.PredictNextSpin();
  rig.Tap("Spin");
  ASSERT_TRUE(rig.RunUntil([&] { return game.isRunLineEffect; }, 10)) << "the win is paid";
  rig.Step(12);
  ASSERT_TRUE(game.creditNumber->isCounting());
  EXPECT_EQ(face->sprite->path, "Images/bt_spin_skip") << "the key says a press takes the rest";
  EXPECT_EQ(game.spinButton->pressedSprite->path, "Images/bt_spin_skip_on");

  // The balance after the first spin, bet taken and win paid. A win of 320 gives 618.
  const std::int64_t paid = 300 - 2 + d.win;
  const std::size_t soundsBefore = rig.fixture.audio().played().size();
  rig.Tap(GetParam());
  EXPECT_FALSE(game.isRunLineEffect) << "the count's end stops the pulse";
  EXPECT_EQ(face->sprite->path, "Images/bt_spin");
  EXPECT_TRUE(game.isSpinning) << "the press then spins as usual";
  // The store still holds the first spin's result, because the second spin has taken its bet only
  // in memory.
  EXPECT_EQ(rig.fixture.SavedLong("Credit"), paid);
  // Uses the bet as it stands after the press, since BetMax may have raised it from 2 to 3. From
  // 618 credits, Spin leaves 616 and BetMax 615.
  EXPECT_EQ(game._credit, paid - game._bet);
  EXPECT_EQ(game.creditNumber->current(), paid - game._bet);
  const auto clips = ClipsSince(rig, soundsBefore);
  EXPECT_EQ(Count(clips, "credit"), 0u) << "no tick for the rest of the count";
  EXPECT_EQ(Count(clips, "button"), 1u);

  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 20));
  EXPECT_EQ(rig.fixture.SavedLong("SpinCount"), 2);
}

INSTANTIATE_TEST_SUITE_P(Buttons, CountUpCutShortTest, ::testing::Values("Spin", "BetMax"),
                         [](const auto& info) { return std::string(info.param); });

TEST(SpinCycleTest, ReportsTheAchievementOfTheWinTypeAndTheNewTotal) {
  SpinRig rig;
  rig.fixture.prefs().SetLong("WinAll", 5000);
  Game& game = rig.Launch();
  rig.SeedNextSpin([](const SpinDraws& d) {
    return d.window[0][1] == 1 && d.window[1][1] == 1 && d.window[2][1] == 1;
  });
  // Drops whatever the launch asked of the game service, so the comparison below can demand the
  // complete list, in order: first the achievement, then the new total of 5000 + 4000.
  rig.fixture.calls().Clear();
  SpinToResult(rig);
  EXPECT_EQ(game._win, 4000);
  EXPECT_EQ(rig.fixture.calls().Matching({"gameService."}),
            (std::vector<std::string>{
                "gameService.ReportProgress " + Ids(rig).achievement_super_triple + " 100",
                "gameService.ReportScore 9000 " + Ids(rig).leaderboard_total_wins}));
}

TEST(SpinCycleTest, TheBetOneButtonStepsTheBetAndIsIgnoredWhileSpinning) {
  SpinRig rig;
  Game& game = rig.Launch();
  rig.store.Clear();
  ASSERT_EQ(game.betNumber->text, "3");
  // Four presses from a bet of 3 go once round and one further, so the step from 3 back to 1 is
  // seen twice.
  for (const char* expected : {"1", "2", "3", "1"}) {
    const std::size_t before = rig.fixture.audio().played().size();
    rig.Tap("BetOne");
    EXPECT_EQ(game.betNumber->text, expected);
    EXPECT_EQ(std::to_string(game._bet), expected);
    EXPECT_EQ(ClipsSince(rig, before), (std::vector<std::string>{"button"}));
    rig.Step();  // a press a frame, as a finger makes them
  }
  EXPECT_TRUE(rig.store.written().empty()) << "the bet is saved only by a spin";

  rig.Tap("Spin");
  ASSERT_TRUE(game.isSpinning);
  rig.Run(0.3);
  // Noted after the spin's own button and loop sounds have started, so that whatever follows could
  // come only from the three presses.
  const std::size_t before = rig.fixture.audio().played().size();
  for (const char* button : {"BetOne", "BetMax", "Spin"}) rig.Tap(button);
  EXPECT_EQ(game._bet, 1);
  EXPECT_EQ(game.betNumber->text, "1");
  EXPECT_EQ(game._credit, 299) << "one bet taken, no second spin";
  EXPECT_TRUE(ClipsSince(rig, before).empty()) << "ignored presses make no sound";
}

TEST(SpinCycleTest, BetMaxBetsWhatTheBalanceAllowsAndSpins) {
  SpinRig rig;
  rig.fixture.prefs().SetLong("Credit", 2);
  Game& game = rig.Launch();
  rig.fixture.calls().Clear();

  std::size_t before = rig.fixture.audio().played().size();
  rig.Tap("Spin");
  EXPECT_FALSE(game.isSpinning) << "2 credits cannot pay a bet of 3";
  EXPECT_EQ(game._bet, 3);
  EXPECT_EQ(ClipsSince(rig, before), (std::vector<std::string>{"button"}))
      << "the press, and the free-credits screen opening in the same frame: one click";
  EXPECT_TRUE(game.isFreeView);
  rig.Tap("Close");
  rig.Step();
  ASSERT_FALSE(game.isFreeView);

  // Noted anew, because the refused press and the closing of the screen have added sounds of their
  // own.
  before = rig.fixture.audio().played().size();
  rig.Tap("BetMax");
  EXPECT_TRUE(game.isSpinning);
  EXPECT_EQ(game._bet, 2);
  EXPECT_EQ(game.betNumber->text, "2");
  EXPECT_EQ(game._credit, 0);
  EXPECT_EQ(game.creditNumber->current(), 0);
  const auto clips = ClipsSince(rig, before);
  ASSERT_GE(clips.size(), 1u);
  EXPECT_EQ(clips[0], "button");
  EXPECT_EQ(Count(clips, "button"), 1u)
      << "bet-max and the spin it starts click in the same frame: the player sounds it once";
  EXPECT_FALSE(game.isFreeView);

  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 20));
  EXPECT_EQ(rig.fixture.SavedLong("Bet"), 2);
  // The bet of 2 took the whole balance, so what is saved at the end is the win and nothing else:
  // 0 after a loss.
  EXPECT_EQ(rig.fixture.SavedLong("Credit"), game._win);
}

// A press the balance cannot pay: the click, and the free-credits screen
// unless it is already showing.
struct ShortCase {
  const char* name;
  std::int64_t credit;
  const char* button;
  // The value given to isFreeView before the press. When it is true, the press must leave the
  // screen as it is.
  bool freeViewShown;
  bool opensFreeCredits;
};
void PrintTo(const ShortCase& c, std::ostream* os) {
  *os << c.name;
}

class SpinShortOfCreditsTest : public ::testing::TestWithParam<ShortCase> {};

TEST_P(SpinShortOfCreditsTest, ClicksAndOpensTheFreeCreditsScreen) {
  const ShortCase& c = GetParam();
  SpinRig rig;
  rig.fixture.prefs().SetLong("Credit", c.credit);
  Game& game = rig.Launch();
  // Sets the flag without activating the screen object. That lets activeSelf() below tell whether
  // this press opened it.
  game.isFreeView = c.freeViewShown;  // shown or still closing: only the flag counts
  rig.store.Clear();
  const std::size_t before = rig.fixture.audio().played().size();
  rig.Tap(c.button);
  // Opening the screen clicks too, in the same frame: the player sounds one click.
  EXPECT_EQ(ClipsSince(rig, before), (std::vector<std::string>{"button"}));
  EXPECT_EQ(game.freeView->activeSelf(), c.opensFreeCredits);
  EXPECT_FALSE(game.isSpinning);
  EXPECT_EQ(game._credit, c.credit);
  EXPECT_EQ(game._bet, 3) << "the bet stays";
  // A spin writes its result long after the press, so an empty store right away would prove
  // little. The check waits 2 s first.
  rig.Run(2);
  EXPECT_TRUE(rig.store.written().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SpinShortOfCreditsTest,
    ::testing::Values(ShortCase{"SpinWithNothing", 0, "Spin", false, true},
                      ShortCase{"SpinWithNothingWhileTheScreenShows", 0, "Spin", true, false},
                      ShortCase{"SpinShortOfTheBet", 2, "Spin", false, true},
                      ShortCase{"BetMaxWithNothing", 0, "BetMax", false, true},
                      ShortCase{"BetMaxWithNothingWhileTheScreenShows", 0, "BetMax", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpinCycleTest, ALowBalanceStartsALuckyStreak) {
  SpinRig rig;
  rig.fixture.prefs().SetLong("Credit", 25);
  // With 100 spins behind the player, the luck of a new player's first spin cannot explain the
  // streak; it has to come from the balance, where 25 - 3 = 22 is less than 30.
  rig.fixture.prefs().SetLong("SpinCount", 100);
  Game& game = rig.Launch();
  rig.Tap("Spin");
  EXPECT_GE(game._luckyTimer, 6) << "22 after the bet is below ten bets";
  EXPECT_LE(game._luckyTimer, 10);
  // A spin is counted when its result arrives, not at the press.
  EXPECT_EQ(game._spinCount, 100);
}

// The review prompt after a win: a 3 % chance for a player with more than 30
// spins who has not accepted it yet.
struct ReviewCase {
  const char* name;
  // The count saved before this spin. The case with 30 stays closed although it is playing its
  // 31st spin, so the limit is met by the spins that came before.
  std::int64_t spinCount;
  bool reviewed;
  bool luckyDraw;  // the chance comes up
  bool opens;
};
void PrintTo(const ReviewCase& c, std::ostream* os) {
  *os << c.name;
}

class SpinReviewTest : public ::testing::TestWithParam<ReviewCase> {};

TEST_P(SpinReviewTest, MayFollowTheCountUp) {
  const ReviewCase& c = GetParam();
  SpinRig rig;
  rig.fixture.prefs().SetLong("SpinCount", c.spinCount);
  if (c.reviewed) rig.fixture.prefs().SetString("isReview", "True");
  Game& game = rig.Launch();
  rig.SeedNextSpin(
      [&](const SpinDraws& d) { return d.win >= 1 && (d.review <= 2) == c.luckyDraw; });
  SpinToResult(rig);
  // SpinToResult stops at the save, while the balance is still counting up, which is the moment at
  // which the prompt must not be there yet.
  EXPECT_TRUE(OpenDialogs(game).empty()) << "not before the count-up is done";
  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 20));
  EXPECT_EQ(OpenDialogs(game),
            c.opens ? std::vector<std::string>{testing::kReviewTitle} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinReviewTest,
                         ::testing::Values(ReviewCase{"ChanceComesUp", 31, false, true, true},
                                           ReviewCase{"ChanceMisses", 31, false, false, false},
                                           ReviewCase{"ThirtySpinsAreTooFew", 30, false, true,
                                                      false},
                                           ReviewCase{"AlreadyReviewed", 200, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpinSoundTest, WithSoundSavedOffTheMachineSpinsInSilence) {
  SpinRig rig;
  rig.fixture.prefs().SetString("isSound", "False");
  Game& game = rig.Launch();
  rig.SeedNextSpin([](const SpinDraws& d) { return d.win > 0; });
  Random after;
  const SpinDraws d = rig.PredictNextSpin(&after);
  // The prediction has to leave out the draw for the loop as the game does. Otherwise the two
  // generators compared at the end would stand one draw apart.
  EXPECT_EQ(d.loop, -1) << "no loop is drawn";
  SpinToResult(rig);
  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 20));
  EXPECT_TRUE(rig.fixture.audio().played().empty());
  EXPECT_EQ(rig.fixture.SavedLong("Credit"), 297 + d.win);
  EXPECT_EQ(rig.fixture.random().Next32(), after.Next32());
}

TEST(SpinSoundTest, TheLoopStopsWithTheLastReelEvenIfSoundWasSwitchedOffMeanwhile) {
  SpinRig rig;
  Game& game = rig.Launch();
  rig.Tap("Spin");
  rig.Run(0.3);
  ASSERT_TRUE(game.reelSource->isPlaying());
  game.isSound = false;  // what the settings panel's switch does
  Timeline t;
  // Joining in the middle of the spin loses nothing that is needed here: no reel brakes before 0.6
  // s, so all three stops are still to come.
  Listen(rig, t);
  ASSERT_TRUE(rig.RunUntil([&] { return t.stopOrder.size() == 3; }));
  EXPECT_FALSE(game.reelSource->isPlaying()) << "a loop left playing would never stop";
  // Looks at each looping voice the player was given, not just at what reelSource says about
  // itself.
  for (const auto& p : rig.fixture.audio().played()) {
    if (p.loop) {
      EXPECT_FALSE(rig.fixture.audio().IsPlaying(p.voice)) << p.clip;
    }
  }
}

// Counts the polls of the fixture's HTTP client and passes the requests on to it.
class PollCounter final : public HttpClient {
 public:
  explicit PollCounter(HttpClient& inner) noexcept : inner_(inner) {}
  [[nodiscard]] HttpRequestPtr Get(std::string_view url, const HttpLimits& limits) override {
    return inner_.Get(url, limits);
  }
  void Poll() override {
    ++polls;
    inner_.Poll();
  }
  int polls = 0;

 private:
  HttpClient& inner_;
};

// A request may finish while the reels run: every frame of a spin polls the
// client first, as the frame loop does.
TEST(SpinFrameTest, EveryFramePollsTheHttpClient) {
  SpinRig rig;
  PollCounter http(rig.fixture.http());
  rig.fixture.Use<HttpClient>(http);
  rig.Launch();
  rig.Tap("Spin");
  const int before = http.polls;
  rig.Run(1.0);
  EXPECT_EQ(http.polls - before, 60);
}

}  // namespace
}  // namespace briskal
