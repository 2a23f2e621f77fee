// The rewarded video on a button of the real scene, over the scriptable
// video network, clicked through the real hit test.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "services/rewarded_ads_button.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"

namespace briskal {
namespace {

using ::testing::ElementsAre;
using testing::GameFixture;
using ::testing::IsEmpty;
using testing::Player;

// The unit expected on Android and, as the platform test below shows, on the desktop too.
constexpr const char* kRewardedUnit = "Android_Rewarded";
// Names the object in the scene and is also what the player taps, so the two must stay the same.
constexpr const char* kButton = "Video Button";

class RewardedAdsButtonTest : public ::testing::Test {
 protected:
  RewardedAdsButtonTest() {
    fixture.Launch();
    GameObject& object = fixture.scene().CreateObject(kButton);
    object.size = {200, 100};
    button = &object.AddComponent<Button>();
    object.AddComponent<Image>();
    button->AddOnClick([this] { fixture.calls().Add("earlier action"); });
    rewarded =
        &object.AddComponent<RewardedAdsButton>(fixture.videoAds(), RuntimePlatform::kAndroid);
    rewarded->_onNoVideo = [this] { ++noVideo; };
    rewarded->_onLoadedChanged = [this] { loaded.push_back(rewarded->IsLoaded()); };
    rewarded->LoadAd([this](bool watched) { results.push_back(watched); });
  }
  void Loaded() { fixture.videoAds().CompleteLoad(kRewardedUnit); }

  // The calls that matter here, in the order they happened; anything else a click logs is left
  // out.
  std::vector<std::string> Traffic() {
    return fixture.calls().Matching({"videoAds.Load", "videoAds.Show", "earlier action"});
  }
  // Clears the log first, so Traffic() starts at this click and leaves out the load from the
  // constructor. The ASSERT ends only this helper, not the test that called it.
  void Click() {
    fixture.calls().Clear();
    ASSERT_NE(player.Tap(kButton), nullptr);
  }

  GameFixture fixture;
  Player player{fixture};
  Button* button = nullptr;
  RewardedAdsButton* rewarded = nullptr;
  std::vector<bool> results;
  int noVideo = 0;
  std::vector<bool> loaded;  // IsLoaded at each change
};

TEST_F(RewardedAdsButtonTest, LoadsItsUnitAndShowsItAfterTheButtonsOwnActions) {
  EXPECT_EQ(rewarded->_showAdButton, button);
  EXPECT_TRUE(fixture.calls().Contains(std::string("videoAds.Load ") + kRewardedUnit));
  EXPECT_FALSE(rewarded->IsLoaded());
  Loaded();
  EXPECT_TRUE(rewarded->IsLoaded());
  EXPECT_THAT(loaded, ElementsAre(true));
  Click();
  EXPECT_THAT(Traffic(),
              ElementsAre("earlier action", std::string("videoAds.Show ") + kRewardedUnit));
}

TEST_F(RewardedAdsButtonTest, AVideoWatchedToTheEndPaysAndLoadsTheNext) {
  Loaded();
  Click();
  EXPECT_FALSE(rewarded->IsLoaded()) << "a shown video is spent";
  fixture.videoAds().StartShow(kRewardedUnit);
  fixture.videoAds().ClickShow(kRewardedUnit);
  EXPECT_THAT(results, IsEmpty());
  fixture.videoAds().CompleteShow(kRewardedUnit, ShowCompletionState::kCompleted);
  EXPECT_THAT(results, ElementsAre(true));
  EXPECT_EQ(Traffic().back(), std::string("videoAds.Load ") + kRewardedUnit);
}

// `reportedUnit` is the unit named in the answer, which may differ from the one that was shown.
struct UnpaidCase {
  const char* name;
  const char* reportedUnit;
  ShowCompletionState state;
};

// WithParamInterface adds the parameter to the existing fixture. TestWithParam would bring in a
// second ::testing::Test base.
class RewardedUnpaidTest : public RewardedAdsButtonTest,
                           public ::testing::WithParamInterface<UnpaidCase> {};

// A show that ends unpaid loads the next video as a paid one does, so that the
// button never stays without one.
TEST_P(RewardedUnpaidTest, ReportsFalseAndLoadsTheNext) {
  Loaded();
  Click();
  rewarded->OnShowComplete(GetParam().reportedUnit, GetParam().state);
  EXPECT_THAT(results, ElementsAre(false));
  EXPECT_THAT(Traffic(), ElementsAre("earlier action", std::string("videoAds.Show ") + kRewardedUnit,
                                     std::string("videoAds.Load ") + kRewardedUnit));
  Loaded();
  Click();
  EXPECT_EQ(Traffic().back(), std::string("videoAds.Show ") + kRewardedUnit);
  EXPECT_EQ(noVideo, 0);
}

// The last row is completed but names another unit, so paying takes both the right unit and the
// completed state.
INSTANTIATE_TEST_SUITE_P(
    Shows, RewardedUnpaidTest,
    ::testing::Values(UnpaidCase{"Skipped", kRewardedUnit, ShowCompletionState::kSkipped},
                      UnpaidCase{"Unknown", kRewardedUnit, ShowCompletionState::kUnknown},
                      UnpaidCase{"AnotherUnit", "Android_Interstitial",
                                 ShowCompletionState::kCompleted}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedAdsButtonTest, AFailedShowReportsFalseSaysThereIsNoVideoAndLoadsAgain) {
  Loaded();
  Click();
  fixture.videoAds().FailShow(kRewardedUnit, "NOT_READY", "not loaded");
  EXPECT_THAT(results, ElementsAre(false));
  EXPECT_EQ(noVideo, 1);
  EXPECT_EQ(Traffic().back(), std::string("videoAds.Load ") + kRewardedUnit);
}

// Before a video has loaded, or after the network refused one, a click asks
// nothing to be shown and says there is no video; a refused load is asked
// for again, one on its way is not asked for twice.
TEST_F(RewardedAdsButtonTest, AClickWithoutALoadedVideoSaysSoInsteadOfShowing) {
  Click();
  EXPECT_THAT(Traffic(), ElementsAre("earlier action"));
  EXPECT_EQ(noVideo, 1);
  EXPECT_THAT(results, IsEmpty());

  fixture.videoAds().FailLoad(kRewardedUnit, "NO_FILL", "none");
  EXPECT_FALSE(rewarded->IsLoaded());
  EXPECT_THAT(loaded, IsEmpty()) << "never loaded, so nothing changed";
  Click();
  EXPECT_THAT(Traffic(), ElementsAre("earlier action", std::string("videoAds.Load ") + kRewardedUnit));
  EXPECT_EQ(noVideo, 2);

  Loaded();
  EXPECT_THAT(loaded, ElementsAre(true));
  Click();
  EXPECT_EQ(Traffic().back(), std::string("videoAds.Show ") + kRewardedUnit);
  EXPECT_THAT(loaded, ElementsAre(true, false));
  EXPECT_EQ(noVideo, 2);
}

TEST_F(RewardedAdsButtonTest, GoneItTakesEveryClickActionOfTheButtonWithIt) {
  fixture.scene().Destroy(*rewarded, 0);
  // The step comes before the click, so that the removal has been carried out by then.
  fixture.Step();
  Click();
  // Even "earlier action" is gone, though the test registered it and not the rewarded component:
  // the component's end clears the button's whole click list.
  EXPECT_THAT(Traffic(), IsEmpty());
  fixture.videoAds().CompleteShow(kRewardedUnit, ShowCompletionState::kCompleted);
  EXPECT_THAT(results, IsEmpty()) << "a listener that is gone hears nothing";
}

TEST(RewardedAdsButtonPlatformTest, TheIPhoneTakesTheIOSUnit) {
  for (const auto platform :
       {RuntimePlatform::kIPhonePlayer, RuntimePlatform::kAndroid, RuntimePlatform::kLinuxPlayer}) {
    // A new fixture for each platform, so a load logged for one cannot satisfy the check for the
    // next.
    GameFixture fixture;
    fixture.Launch();
    GameObject& object = fixture.scene().CreateObject(kButton);
    object.AddComponent<Button>();
    auto& rewarded = object.AddComponent<RewardedAdsButton>(fixture.videoAds(), platform);
    // An empty callback will do, because nothing is shown here and so nothing is reported.
    rewarded.LoadAd({});
    const char* unit = platform == RuntimePlatform::kIPhonePlayer ? "iOS_Rewarded" : kRewardedUnit;
    EXPECT_EQ(rewarded._adUnitId, unit);
    EXPECT_TRUE(fixture.calls().Contains(std::string("videoAds.Load ") + unit));
  }
}

TEST(RewardedAdsButtonPlatformTest, WithoutAButtonItHasNothingToListenTo) {
  GameFixture fixture;
  fixture.Launch();
  auto& rewarded = fixture.scene().CreateObject("Bare").AddComponent<RewardedAdsButton>(
      fixture.videoAds(), RuntimePlatform::kAndroid);
  EXPECT_EQ(rewarded._showAdButton, nullptr);
  // Destroying it covers the end of the component with a null `_showAdButton`, where there is no
  // click list to clear.
  fixture.scene().Destroy(rewarded, 0);
  fixture.Step();
}

}  // namespace
}  // namespace briskal
