// The three free bonuses through the real start scene: their first states
// from the saved times, collecting, the countdowns, and the glow of the
// machine's free-credits button, with the fake clock.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "persistence/date_time_text.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/spin_rig.h"
#include "tests/support/windows.h"
#include "ui/blink.h"
#include "ui/number.h"
#include "ui/timer.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;
using testing::DesignScreen;
using testing::GameFixture;
using testing::Player;

// 2024-03-10 12:34:56.250, the fixture's start.
const UtcTime kStart = testing::DefaultFixtureStart();

// One bonus as the free-credits screen shows it.
struct RowView {
  // The game's own flag for the bonus, kept beside what the widgets show so that a test catches
  // the two disagreeing.
  bool ready;
  bool countdownShown;
  bool offerShown;
  bool usable;
  std::string countdown;
};

enum class Bonus { kHourly, kDaily, kVideo };

RowView Row(const Game& game, Bonus bonus) {
  // These are the components' own settings, so a row can be read before the screen has been
  // opened.
  const auto view = [](bool ready, const Text* countdown, const Text* offer, const Button* button) {
    return RowView{ready, countdown->enabled(), offer->enabled(), button->interactable(),
                   countdown->text};
  };
  switch (bonus) {
    case Bonus::kHourly:
      return view(game.isHourly, game.hourlyBonusTimer, game.hourlyBonusLabel, game.hourlyButton);
    case Bonus::kDaily:
      return view(game.isDaily, game.dailyBonusTimer, game.dailyBonusLabel, game.dailyButton);
    case Bonus::kVideo:
      break;
  }
  // The video row is returned after the switch, so the function ends in a return whatever value it
  // is given.
  return view(game.isAdTimed, game.rewardAdTimer, game.rewardAdReady, game.rewardAdButton);
}

void ExpectReady(const Game& game, Bonus bonus) {
  const RowView row = Row(game, bonus);
  EXPECT_TRUE(row.ready);
  EXPECT_FALSE(row.countdownShown);
  EXPECT_TRUE(row.offerShown);
  EXPECT_TRUE(row.usable);
}

// `shows` is the whole label, including any words before the time, as in the video's "Next Ad in
// 02:59".
void ExpectCounting(const Game& game, Bonus bonus, const std::string& shows) {
  const RowView row = Row(game, bonus);
  EXPECT_FALSE(row.ready);
  EXPECT_TRUE(row.countdownShown);
  EXPECT_FALSE(row.offerShown);
  EXPECT_FALSE(row.usable);
  EXPECT_EQ(row.countdown, shows);
}

class BonusClockTest : public ::testing::Test {
 protected:
  // Saves the next times given (the others keep their first-run defaults),
  // then starts the game at `now`.
  Game& LaunchAt(UtcTime now, std::optional<UtcTime> hourly, std::optional<UtcTime> daily,
                 std::optional<UtcTime> ad) {
    // The clock and the saved times must be in place before Launch, because the first states are
    // worked out from them during the start.
    fixture.clock().Set(now);
    if (hourly) fixture.prefs().SetString("hourly", FormatDateTime(*hourly));
    if (daily) fixture.prefs().SetString("daily", FormatDateTime(*daily));
    if (ad) fixture.prefs().SetString("ad", FormatDateTime(*ad));
    return fixture.Launch();
  }
  void OpenScreen() {
    // Tap returns the object it hit, so the comparison also proves that nothing covers the button.
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(player.Tap("Free Credits"), fixture.Find("Free Credits"));
    // The screen needs a frame of its own before its countdowns are up to date.
    fixture.Step();
  }

  GameFixture fixture{DesignScreen()};
  Player player{fixture};
};

// Saved as 12:44:56, the hourly time is 9 min 59.75 s away and shows as 00:09:59, since part
// seconds are cut off.
TEST_F(BonusClockTest, AtTheFirstStartOnlyTheVideoIsReady) {
  Game& game = fixture.Launch();
  OpenScreen();
  // Ten minutes and an hour from 12:34:56.250, the fraction dropped on saving.
  ExpectCounting(game, Bonus::kHourly, "00:09:59");
  ExpectCounting(game, Bonus::kDaily, "00:59:59");
  ExpectReady(game, Bonus::kVideo);
  EXPECT_EQ(game.hourlyBonusLabel->text, "GET 50 CREDITS");
  EXPECT_EQ(game.dailyBonusLabel->text, "GET 250 CREDITS");
  EXPECT_EQ(game.rewardAdReady->text, "WATCH AD & GET 20");

  // The clock now reads 12:44:56.250, a quarter second past the hourly time, while the daily one
  // still has 49 min 59.75 s to go.
  fixture.AdvanceClock(10min);
  fixture.Step();
  ExpectReady(game, Bonus::kHourly);
  ExpectCounting(game, Bonus::kDaily, "00:49:59");
}

// A next time already past is ready from the start, however long ago it was;
// collecting then counts from now.
class BonusPastTimeTest : public BonusClockTest,
                          public ::testing::WithParamInterface<UtcTime::duration> {};

// The rows are checked before the screen opens, which shows that the start itself sets them. Both
// collects happen at 12:34:56.250, so the saved times are one hour and one day from then, not from
// the old time.
TEST_P(BonusPastTimeTest, IsReadyAtOnceAndCountsAgainFromTheCollect) {
  const UtcTime past = kStart - GetParam();
  Game& game = LaunchAt(kStart, past, past, past);
  for (const Bonus bonus : {Bonus::kHourly, Bonus::kDaily, Bonus::kVideo}) ExpectReady(game, bonus);
  OpenScreen();
  ASSERT_EQ(player.Tap("Hourly Button"), fixture.Find("Hourly Button"));
  ASSERT_EQ(player.Tap("Daily Button"), fixture.Find("Daily Button"));
  EXPECT_EQ(fixture.Saved("hourly"), "2024-03-10 13:34:56");
  EXPECT_EQ(fixture.Saved("daily"), "2024-03-11 12:34:56");
  EXPECT_EQ(fixture.SavedLong("Credit"), 300 + 50 + 250) << "each pays once, not once a day missed";
}

INSTANTIATE_TEST_SUITE_P(
    Ago, BonusPastTimeTest, ::testing::Values(1s, 3h, 24h * 3), [](const auto& info) {
      // The suffix after the suite name, such as "10800s" for three hours. The cast is needed
      // because the clock's duration may be finer than a second.
      return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(info.param).count()) +
             "s";
    });

// The start is a whole second, so the next time is exactly an hour off, and one more second leaves
// 59 min 59 s.
TEST_F(BonusClockTest, CollectingTheHourlyBonusAt121005SavesTheNextHourAndCountsFromIt) {
  using namespace std::chrono;
  const UtcTime at = sys_days{year{2024} / March / 10} + 12h + 10min + 5s;
  Game& game = LaunchAt(at, at - 5s, std::nullopt, std::nullopt);
  OpenScreen();
  // Drops the sound of the tap that opened the screen, so that the collect's click is the first
  // entry.
  fixture.audio().Clear();
  // Scene time, which the sounds are stamped with, and not the fixture's clock, which stands still
  // between advances.
  const double pressed = fixture.scene().time().time;

  ASSERT_EQ(player.Tap("Hourly Button"), fixture.Find("Hourly Button"));
  EXPECT_EQ(fixture.Saved("hourly"), "2024-03-10 13:10:05");
  EXPECT_EQ(fixture.SavedLong("Credit"), 350);
  // The balance changes at once in the save, the game and the machine's number. The number on this
  // screen starts from the old 300 and needs the run below to reach 350.
  EXPECT_EQ(game._credit, 350);
  EXPECT_EQ(game.creditNumber->current(), 350) << "the machine shows it at once";
  EXPECT_EQ(game.creditNumber_free->current(), 300) << "this screen counts up to it";
  EXPECT_FALSE(Row(game, Bonus::kHourly).usable);

  // The fixture's clock stands still on the whole second; the next one shows the countdown.
  fixture.AdvanceClock(1s);
  fixture.Step();
  ExpectCounting(game, Bonus::kHourly, "00:59:59");
  fixture.Run(5);
  EXPECT_EQ(game.creditNumber_free->current(), 350);
  const auto& played = fixture.audio().played();
  // At least two, because the count-up plays sounds of its own after these.
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[0].clip, "button");
  EXPECT_EQ(played[1].clip, "credit");
  EXPECT_NEAR(played[1].time - pressed, 0.1, 0.02) << "the credit sound a tenth later";
}

// The collect is at 12:34:56.250, so 750 ms later the clock reads 12:34:57.000, one second into
// the day's wait. The credit is 300 + 250.
TEST_F(BonusClockTest, TheDailyCountdownStartsAt235959) {
  Game& game = LaunchAt(kStart, std::nullopt, kStart - 1s, std::nullopt);
  OpenScreen();
  ASSERT_EQ(player.Tap("Daily Button"), fixture.Find("Daily Button"));
  EXPECT_EQ(fixture.SavedLong("Credit"), 550);
  // The fixture's clock stands still; the first second it enters shows the countdown.
  fixture.AdvanceClock(750ms);
  fixture.Step();
  ExpectCounting(game, Bonus::kDaily, "23:59:59");
}

// One of the two bonuses collected with a button, and what it pays.
struct ButtonBonus {
  const char* name;
  const char* button;
  void (Game::*collect)();
  std::int64_t paid;
};

const ButtonBonus kHourlyButton{"Hourly", "Hourly Button", &Game::GetHourly, 50};
const ButtonBonus kDailyButton{"Daily", "Daily Button", &Game::GetDaily, 250};

const auto kButtonBonusName = [](const auto& info) { return std::string(info.param.name); };

class BonusDoubleClickTest : public BonusClockTest,
                             public ::testing::WithParamInterface<ButtonBonus> {};

TEST_P(BonusDoubleClickTest, PaysOnce) {
  const ButtonBonus& c = GetParam();
  const bool hourly = c.collect == &Game::GetHourly;
  const std::optional<UtcTime> ready = kStart - 1s;
  Game& game =
      LaunchAt(kStart, hourly ? ready : std::nullopt, hourly ? std::nullopt : ready, std::nullopt);
  OpenScreen();
  fixture.audio().Clear();
  player.Tap(c.button);
  player.Tap(c.button);  // no longer usable: nothing happens
  // A click that still gets through (a frame later, or its click would
  // sound as one with the first) finds the bonus collected: only its sound.
  fixture.Step();
  (game.*c.collect)();
  fixture.Run(1);
  EXPECT_EQ(game._credit, 300 + c.paid);
  EXPECT_EQ(fixture.SavedLong("Credit"), 300 + c.paid);
  // The bonus's own sounds, not the count-up's quieter steps.
  std::vector<std::string> clips;
  for (const auto& p : fixture.audio().played())
    if (p.volume == 1) clips.push_back(p.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"button", "button", "credit"}));
}

INSTANTIATE_TEST_SUITE_P(Bonuses, BonusDoubleClickTest,
                         ::testing::Values(kHourlyButton, kDailyButton), kButtonBonusName);

constexpr const char* kRewardedUnit = "Android_Rewarded";

// The glow pauses when the last ready bonus is collected and resumes when a
// countdown runs out while the screen is shown: no press on the button in
// between, which would let it glow by itself.
struct GlowCase {
  const char* name;
  ButtonBonus collected;  // the only bonus ready at the start
  Bonus comes;            // due 64 s after the start
};

class BonusGlowTest : public BonusClockTest, public ::testing::WithParamInterface<GlowCase> {};

TEST_P(BonusGlowTest, PausesWithTheLastReadyBonusAndResumesWhenOneRunsOutOnScreen) {
  const GlowCase& c = GetParam();
  const auto next = [&](Bonus bonus, bool collected) {
    if (collected) return kStart - 1s;
    return bonus == c.comes ? kStart + 64s : kStart + 2h;
  };
  const bool hourly = c.collected.collect == &Game::GetHourly;
  Game& game = LaunchAt(kStart, next(Bonus::kHourly, hourly), next(Bonus::kDaily, !hourly),
                        next(Bonus::kVideo, false));
  fixture.videoAds().CompleteLoad(kRewardedUnit);
  Blink& glow = *game.freeCreditBlink;
  ASSERT_FALSE(glow.paused()) << "the glow runs from the first frame";
  OpenScreen();
  player.Tap(c.collected.button);
  EXPECT_TRUE(glow.paused());

  fixture.AdvanceClock(64s);
  fixture.Step();
  ExpectReady(game, c.comes);
  EXPECT_FALSE(glow.paused());
}

INSTANTIATE_TEST_SUITE_P(
    Bonuses, BonusGlowTest,
    ::testing::Values(GlowCase{"VideoAfterHourly", kHourlyButton, Bonus::kVideo},
                      GlowCase{"HourlyAfterDaily", kDailyButton, Bonus::kHourly},
                      GlowCase{"DailyAfterHourly", kHourlyButton, Bonus::kDaily}),
    kButtonBonusName);

TEST_F(BonusClockTest, ABonusDueWhileTheScreenIsHiddenTurnsReadyOnItsFirstFrameShown) {
  // The daily and video times are two hours away, so after the hour below the hourly bonus alone
  // is due and nothing else can start the glow.
  Game& game = LaunchAt(kStart, kStart - 1s, kStart + 2h, kStart + 2h);
  Blink& glow = *game.freeCreditBlink;
  OpenScreen();
  player.Tap("Hourly Button");
  player.Tap("Close");
  fixture.Step();
  ASSERT_FALSE(game.freeView->activeSelf());
  ASSERT_TRUE(glow.paused());

  fixture.AdvanceClock(1h);
  // Frames pass with the screen closed, so the due bonus is held back by the hidden countdown and
  // not by a lack of updates.
  fixture.Run(2);
  EXPECT_FALSE(game.isHourly) << "a hidden countdown stands still";
  EXPECT_TRUE(glow.paused());

  // The tap opens the screen but runs no frame, so the state turns in the Step that follows and
  // not in the tap.
  player.Tap("Free Credits");
  EXPECT_FALSE(game.isHourly) << "not before the screen's first frame";
  fixture.Step();
  ExpectReady(game, Bonus::kHourly);
  EXPECT_FALSE(glow.paused());
}

// Follows the reward from the tap to the payment. Finishing the video only opens the alert; its
// button adds the 20, saves the balance and starts the three-minute wait.
TEST_F(BonusClockTest, AVideoWatchedToItsEndOffersTheRewardAndCollectPays20) {
  Game& game = fixture.Launch();
  OpenScreen();
  // The advert has to be loaded before the tap for the button to have something to show.
  fixture.videoAds().CompleteLoad(kRewardedUnit);
  fixture.calls().Clear();
  fixture.audio().Clear();
  ASSERT_EQ(player.Tap("RewardAds"), fixture.Find("RewardAds"));
  EXPECT_TRUE(fixture.calls().Contains(std::string("videoAds.Show ") + kRewardedUnit));
  ASSERT_FALSE(fixture.audio().played().empty());
  EXPECT_EQ(fixture.audio().played()[0].clip, "button") << "the click sounds before the show";

  fixture.videoAds().StartShow(kRewardedUnit);
  fixture.videoAds().CompleteShow(kRewardedUnit, ShowCompletionState::kCompleted);
  EXPECT_TRUE(game.isAdWatched);
  EXPECT_EQ(game._credit, 300) << "nothing paid before the alert's button";
  ASSERT_EQ(testing::OpenDialogs(game), std::vector<std::string>{testing::kRewardTitle});
  const GameObject& alert = *game.bannerView->children().front();
  EXPECT_EQ(alert.FindChild("Body")->GetComponent<Text>()->text, "You've earned 20 credits.");
  EXPECT_EQ(alert.FindChild("Icon")->GetComponent<Image>()->sprite->path, "Images/icon_cherry");
  const GameObject& ok = *alert.FindChild("Ok");
  EXPECT_EQ(ok.children().front()->GetComponent<Text>()->text, "COLLECT");

  // The alert takes every touch: the screen beneath cannot be closed meanwhile.
  player.Tap("Close");
  EXPECT_TRUE(game.freeView->activeSelf());
  ASSERT_NE(player.Tap("Ok"), nullptr);
  EXPECT_EQ(game._credit, 320);
  EXPECT_EQ(fixture.SavedLong("Credit"), 320);
  // Three minutes from the collect at 12:34:56.250, with the fraction dropped.
  EXPECT_EQ(fixture.Saved("ad"), "2024-03-10 12:37:56");
  EXPECT_EQ(game.creditNumber->current(), 320);
  EXPECT_EQ(game.creditNumber_free->current(), 320) << "no count-up behind the alert";
  EXPECT_TRUE(testing::OpenDialogs(game).empty());

  // Brings the clock to 12:34:57.000, which leaves 2 min 59 s.
  fixture.AdvanceClock(750ms);
  fixture.Step();
  ExpectCounting(game, Bonus::kVideo, "Next Ad in 02:59");
}

// One way a show can end without a reward. When `fails` is set the state is not read.
struct UnpaidShow {
  const char* name;
  bool fails;  // else ends with the state below
  ShowCompletionState state;
};

class BonusUnpaidVideoTest : public BonusClockTest,
                             public ::testing::WithParamInterface<UnpaidShow> {};

TEST_P(BonusUnpaidVideoTest, PaysNothingAndLeavesTheButtonUsable) {
  const UnpaidShow& c = GetParam();
  Game& game = fixture.Launch();
  OpenScreen();
  fixture.videoAds().CompleteLoad(kRewardedUnit);
  player.Tap("RewardAds");
  if (c.fails)
    fixture.videoAds().FailShow(kRewardedUnit, "SHOW_FAILED", "no fill");
  else
    fixture.videoAds().CompleteShow(kRewardedUnit, c.state);
  fixture.Run(1);
  EXPECT_TRUE(game.isAdWatched);
  if (c.fails) {
    ASSERT_EQ(testing::OpenDialogs(game), std::vector<std::string>{testing::kNoVideoTitle})
        << "a show that fails says so";
    player.Tap("Ok");
    fixture.Step();
  }
  EXPECT_TRUE(testing::OpenDialogs(game).empty());
  EXPECT_EQ(game._credit, 300);
  EXPECT_FALSE(fixture.Saved("Credit"));
  ExpectReady(game, Bonus::kVideo);

  // The next video is on its way at once, whatever became of this one.
  fixture.videoAds().CompleteLoad(kRewardedUnit);
  fixture.calls().Clear();
  player.Tap("RewardAds");
  EXPECT_TRUE(fixture.calls().Contains(std::string("videoAds.Show ") + kRewardedUnit))
      << "the player may try again";
}

INSTANTIATE_TEST_SUITE_P(
    Shows, BonusUnpaidVideoTest,
    ::testing::Values(UnpaidShow{"Skipped", false, ShowCompletionState::kSkipped},
                      UnpaidShow{"Unknown", false, ShowCompletionState::kUnknown},
                      UnpaidShow{"Failed", true, ShowCompletionState::kUnknown}),
    [](const auto& info) { return std::string(info.param.name); });

struct NoVideoCase {
  const char* name;
  bool failsToLoad;  // else the network never answers, as with --ads none
};

class BonusNoVideoTest : public BonusClockTest, public ::testing::WithParamInterface<NoVideoCase> {};

// A video bonus that is due but has no video to show: the press says so, the
// glow stays off, and the bonus waits, unpaid, for a video to load.
TEST_P(BonusNoVideoTest, APressSaysSoAndTheGlowWaitsForAVideo) {
  Game& game = LaunchAt(kStart, kStart + 1h, kStart + 2h, kStart - 1s);
  if (GetParam().failsToLoad) fixture.videoAds().FailLoad(kRewardedUnit, "NO_FILL", "none");
  fixture.Run(1);
  ExpectReady(game, Bonus::kVideo);
  EXPECT_TRUE(game.freeCreditBlink->paused()) << "no glow for a bonus that cannot be had";

  OpenScreen();
  EXPECT_TRUE(game.freeCreditBlink->paused()) << "nor does a press on FREE light it";
  fixture.calls().Clear();
  ASSERT_EQ(player.Tap("RewardAds"), fixture.Find("RewardAds"));
  EXPECT_FALSE(fixture.calls().Contains(std::string("videoAds.Show ") + kRewardedUnit));
  ASSERT_EQ(testing::OpenDialogs(game), std::vector<std::string>{testing::kNoVideoTitle});
  const GameObject& alert = *game.bannerView->children().front();
  EXPECT_EQ(alert.FindChild("Body")->GetComponent<Text>()->text,
            "No video is available right now. Please try again later.");
  EXPECT_EQ(alert.FindChild("Icon"), nullptr);
  // A refused load is asked for again; one still on its way is not.
  EXPECT_EQ(fixture.calls().Contains(std::string("videoAds.Load ") + kRewardedUnit),
            GetParam().failsToLoad);
  EXPECT_FALSE(game.isAdWatched) << "no show, so the interstitial still comes on closing";
  ASSERT_NE(player.Tap("Ok"), nullptr);
  fixture.Step();
  EXPECT_TRUE(testing::OpenDialogs(game).empty());
  EXPECT_EQ(game._credit, 300);
  ExpectReady(game, Bonus::kVideo);

  // Once a video has come, the glow and the press are the bonus's again.
  fixture.videoAds().CompleteLoad(kRewardedUnit);
  EXPECT_FALSE(game.freeCreditBlink->paused());
  fixture.calls().Clear();
  player.Tap("RewardAds");
  EXPECT_TRUE(fixture.calls().Contains(std::string("videoAds.Show ") + kRewardedUnit));
  EXPECT_TRUE(testing::OpenDialogs(game).empty());
}

INSTANTIATE_TEST_SUITE_P(Networks, BonusNoVideoTest,
                         ::testing::Values(NoVideoCase{"Silent", false},
                                           NoVideoCase{"Failing", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A clock that moves on a little at every reading, as a real one does: a
// next time may fall between any two readings of the start-up.
class CreepingClock final : public Clock {
 public:
  explicit CreepingClock(UtcTime start) : now_(start) {}
  // Each reading moves the time before returning it, so the first one is already 100 ms past the
  // start. The interface makes this method const, hence the mutable field.
  [[nodiscard]] UtcTime UtcNow() const override { return now_ += 100ms; }
  [[nodiscard]] std::chrono::seconds LocalOffset(UtcTime) const override { return {}; }

 private:
  mutable UtcTime now_;
};

// If the state and the countdown used separate readings, the due time could fall between them: the
// bonus would be marked as waiting while its countdown had already run out, and nothing would then
// make it ready.
TEST(BonusClockStartTest, OneReadingDecidesBothTheStateAndTheCountdown) {
  // Whole seconds, as saved; the readings creep on in tenths.
  const UtcTime start = std::chrono::floor<std::chrono::seconds>(kStart);
  // Each step puts the due time 100 ms further from the clock's start. Offset 17 saves start + 1 s
  // and begins the clock at start - 700 ms, a gap of 1.7 s, so the 17th reading is the one that
  // meets it. The split keeps the saved time on a whole second.
  for (int offset = 0; offset <= 30; ++offset) {
    GameFixture fixture(DesignScreen());
    const UtcTime next = start + std::chrono::seconds(offset / 10);
    fixture.prefs().SetString("hourly", FormatDateTime(next));
    CreepingClock clock(start - std::chrono::milliseconds(offset % 10 * 100));
    fixture.Use<Clock>(clock);
    Game& game = fixture.Launch();

    // A status of -1 stands for a countdown that is not running, so it must go with a ready bonus
    // and with no other.
    const Timer& countdown = *game.hourlyBonusTimer->gameObject().GetComponent<Timer>();
    SCOPED_TRACE("offset " + std::to_string(offset));
    // Counting means a countdown still running that will make it ready.
    EXPECT_EQ(game.isHourly, countdown.status() == -1);
    EXPECT_EQ(game.hourlyButton->interactable(), game.isHourly);
  }
}

// The brackets in the log mark where a group of writes begins and ends. With both keys inside one
// pair, the next time is not saved apart from the credit it belongs to.
TEST(BonusSavingTest, ACollectSavesTheNextTimeAndTheBalanceAsOneGroup) {
  testing::SpinRig rig(DesignScreen());
  rig.fixture.prefs().SetString("hourly", FormatDateTime(kStart - 1s));
  Game& game = rig.Launch();
  rig.Tap("Free Credits");
  rig.store.Clear();
  rig.Tap("Hourly Button");
  EXPECT_EQ(rig.KeysWritten(), (std::vector<std::string>{"(", "hourly", "Credit", ")"}));

  rig.store.Clear();
  // Called directly, since the saving is what matters here and no video is needed for it.
  game.GetAdReward();
  EXPECT_EQ(rig.KeysWritten(), (std::vector<std::string>{"(", "ad", "Credit", ")"}));
}

// The collect sets the machine's number at once, which cuts off the win's count-up. The spin must
// still be ended, or the machine would take no further spin.
TEST(BonusDuringASpinTest, ACollectWhileTheWinCountsUpStillEndsTheSpin) {
  testing::SpinRig rig(DesignScreen());
  rig.fixture.prefs().SetString("hourly", FormatDateTime(kStart - 1s));
  Game& game = rig.Launch();
  // A win of at least 20 makes the count-up long enough to be caught while it runs.
  rig.SeedNextSpin([](const testing::SpinDraws& d) { return d.win >= 20; });
  // The 297 is the starting 300 less the 3 a spin costs. With a win of 20, `paid` is 317, the
  // bonus makes it 367, and the second spin's stake leaves 364. The prediction has to come before
  // the tap that uses up the spin.
  const std::int64_t paid = 297 + rig.PredictNextSpin().win;
  rig.Tap("Spin");
  ASSERT_TRUE(rig.RunUntil([&] { return game.creditNumber->isCounting(); }));

  rig.Tap("Free Credits");
  EXPECT_EQ(game.creditNumber_free->current(), paid) << "the final balance at once";
  rig.Tap("Hourly Button");
  EXPECT_EQ(game.creditNumber->current(), paid + 50);
  EXPECT_FALSE(game.isSpinning) << "the count-up cut short still ends the spin";
  EXPECT_FALSE(game.isRunLineEffect);
  rig.Tap("Close");
  rig.Step();

  rig.Tap("Spin");
  EXPECT_TRUE(game.isSpinning) << "the machine takes the next spin";
  EXPECT_EQ(game._credit, paid + 50 - 3);
}

}  // namespace
}  // namespace briskal
