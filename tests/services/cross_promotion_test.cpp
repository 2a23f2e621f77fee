// The cross-promotion request of the game, over the scripted HTTP client:
// the address it asks, and what each form of answer leads to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>

#include <string>

#include "core/game.h"
#include "core/saved_state.h"
#include "engine/game_object.h"
#include "platform/picture_codec.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"

namespace briskal {
namespace {

using ::testing::ElementsAre;
using testing::FixtureOptions;
using testing::GameFixture;
using ::testing::IsEmpty;
using testing::ScriptedHttpClient;

// The whole address asked by a fixture with default options. It serves both to answer the scripted
// request and, after "http.Get ", as the line expected in the call log.
const std::string kAsked = std::string(testing::kFixtureCrossUrl) + "&platform=android&lang=en";

// A launch after the first, which asks for a banner.
Game& LaunchAgain(GameFixture& fixture) {
  // Stands in for one earlier launch. Without it the launch would count as the first ever, which
  // sends no request, and the tests would have nothing to answer.
  fixture.prefs().SetInt(SavedKey::OpenCount, 1);
  return fixture.Launch();
}

// The log keeps a request after it has been answered, unlike http().pending(), so this list also
// shows whether anything was asked a second time.
std::vector<std::string> Requests(GameFixture& fixture) {
  return fixture.calls().Matching({"http.Get"});
}

std::string SomePng() {
  // The buffer holds four bytes for each pixel: 4 * 2 * 4 = 32 bytes, all 200. It is encoded as a
  // real PNG because the game must decode it before the banner can show.
  PixelData pixels{4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 200)};
  return EncodePng(pixels).value();
}

TEST(CrossPromotionTest, AsksWithThePlatformAndTheSystemLanguageFromTheSecondLaunchOn) {
  struct Case {
    RuntimePlatform platform;
    SystemLanguage language;
    // A language outside the known ones is sent as "en", and the Linux player asks as "android".
    const char* parameters;
  } const cases[] = {
      {RuntimePlatform::kIPhonePlayer, SystemLanguage::kGerman, "&platform=ios&lang=de"},
      {RuntimePlatform::kAndroid, SystemLanguage::kOther, "&platform=android&lang=en"},
      {RuntimePlatform::kLinuxPlayer, SystemLanguage::kChineseTraditional,
       "&platform=android&lang=tw"},
  };
  for (const Case& c : cases) {
    // A new fixture for each case starts with no saved open count, so its first launch really is
    // the first ever.
    GameFixture fixture(FixtureOptions{.platform = c.platform});
    fixture.system().language = c.language;
    fixture.Launch();
    fixture.Step(10);
    EXPECT_THAT(Requests(fixture), IsEmpty()) << "the first launch ever asks nothing";
    // The same fixture keeps its saved values, so this launch counts as the second. One matching
    // request is expected, no more.
    fixture.Launch();
    EXPECT_THAT(Requests(fixture),
                ElementsAre("http.Get " + std::string(testing::kFixtureCrossUrl) + c.parameters));
    EXPECT_EQ(fixture.http().lastLimits().maxBytes, fixture.settings().bannerInfoLimits.maxBytes);
    EXPECT_EQ(fixture.http().lastLimits().total, fixture.settings().bannerInfoLimits.total);
  }
}

TEST(CrossPromotionTest, NoServerSetAsksNothing) {
  GameFixture fixture;
  fixture.settings().crossUrl = "";
  // Launched as a second launch, so that the open count cannot be the reason for the silence.
  LaunchAgain(fixture);
  fixture.Step(10);
  EXPECT_THAT(Requests(fixture), IsEmpty());
}

// A usable answer is a picture address, a bar and a link. An address without a bar is refused like
// an error: the picture is not even requested.
TEST(CrossPromotionTest, AnAnswerWithoutAPictureOrNoAnswerShowsNothingAndAsksNoMore) {
  const HttpResult ok = ScriptedHttpClient::Ok("");
  struct Case {
    const char* name;
    HttpResult result;
  } const cases[] = {
      {"empty first piece", ScriptedHttpClient::Ok("|https://example.com/game")},
      {"no bar", ScriptedHttpClient::Ok("https://example.com/banner.png")},
      {"empty", ok},
      {"error status",
       [] {
         HttpResult r;
         r.status = 404;
         r.error = "HTTP status 404";
         return r;
       }()},
      {"no answer", HttpResult::Failure("Connection timed out after 10000 milliseconds")},
  };
  for (const Case& c : cases) {
    GameFixture fixture;
    Game& game = LaunchAgain(fixture);
    ASSERT_TRUE(fixture.http().Answer(kAsked, c.result)) << c.name;
    fixture.Step(10);
    // The first request alone in the log rules out both a retry and a request for the picture.
    EXPECT_THAT(Requests(fixture), ElementsAre("http.Get " + kAsked)) << c.name;
    EXPECT_FALSE(game.isBanner) << c.name;
    EXPECT_THAT(game.bannerView->children(), IsEmpty()) << c.name;
    EXPECT_EQ(fixture.Saved(SavedKey::Banner), std::nullopt) << c.name;
  }
}

TEST(CrossPromotionTest, AThirdPieceIsIgnoredAndTheSecondIsTheLink) {
  GameFixture fixture(testing::DesignScreen());
  Game& game = LaunchAgain(fixture);
  ASSERT_TRUE(fixture.http().Answer(
      kAsked, ScriptedHttpClient::Ok("https://cdn.test/b/sevens.png|https://example.com/sevens|"
                                     "https://example.com/third")));
  fixture.Step();
  EXPECT_THAT(fixture.http().pending(), ElementsAre("https://cdn.test/b/sevens.png"));
  EXPECT_EQ(fixture.http().lastLimits().maxBytes, fixture.settings().bannerImageLimits.maxBytes);
  ASSERT_TRUE(
      fixture.http().Answer("https://cdn.test/b/sevens.png", ScriptedHttpClient::Ok(SomePng())));
  // The picture decodes off the frame loop: frames run until it is shown.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (game.HasRoutines() && std::chrono::steady_clock::now() < end) fixture.Step();
  ASSERT_TRUE(game.isBanner);
  testing::Player player(fixture);
  player.Tap("Download");
  EXPECT_THAT(fixture.calls().Matching({"links."}),
              ElementsAre("links.Open https://example.com/sevens"));
}

TEST(CrossPromotionTest, TheRequestIsReleasedWhenTheGameEnds) {
  GameFixture fixture;
  LaunchAgain(fixture);
  // The request is deliberately left unanswered, so that quitting has something to release; an
  // answer arriving later would have no game to go to.
  EXPECT_THAT(fixture.http().pending(), ElementsAre(kAsked));
  fixture.Quit();
  EXPECT_THAT(fixture.http().pending(), IsEmpty());
}

}  // namespace
}  // namespace briskal
