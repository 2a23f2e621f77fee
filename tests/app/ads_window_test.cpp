// House ads and the game service's screens in a real window under Xvfb:
// real clicks from xdotool along a player's paths, screenshots of what the
// player sees. Closing the settings panel asks for an interstitial; its
// ACHIEVEMENTS button opens the achievements. The video is the fallback
// interstitial: asked for while the next interstitial is still loading.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;

// Canvas points, from the centre, y up: the canvas is 640 wide.
constexpr Vec2 kLeaderboardButton{-120, -400};
constexpr Vec2 kBannerStrip{150, -562};       // below the banner's words
constexpr Vec2 kOutsideCards{0, -500};        // the machine, beside every card
constexpr Vec2 kInterstitialClose{266, 376};  // the cross in the card's corner
constexpr Vec2 kSkip{0, -400};                // the video card's Skip button
constexpr Vec2 kLeaderboardClose{266, 256};
constexpr Vec2 kOutsideScreens{0, -520};  // below even the achievements, above the banner
constexpr auto kLoad = 2500ms;            // the house's 1.5-second load, and a margin
// The settings button, 40 units in from the top-right corner of the 640 x
// 1137.78 canvas of the default 1080 x 1920 screen, and the panel's buttons.
constexpr Vec2 kSetting{280, 528.89f};
constexpr Vec2 kPanelClose{260, 390};
constexpr Vec2 kAchievementsButton{0, 170};

struct Rgb {
  int r = 0, g = 0, b = 0;
  [[nodiscard]] int brightness() const { return r + g + b; }
};

// The mean colour of the 9 x 9 window pixels around a canvas point.
std::optional<Rgb> ColourAt(testing::GameWindow& game, const std::filesystem::path& png,
                            Vec2 canvas) {
  const auto centre = game.WindowPixel(canvas);
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!centre || !loaded) return std::nullopt;
  SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!picture) return std::nullopt;
  Rgb sum;
  int count = 0;
  for (int y = centre->second - 4; y <= centre->second + 4; ++y)
    for (int x = centre->first - 4; x <= centre->first + 4; ++x) {
      if (x < 0 || y < 0 || x >= picture->w || y >= picture->h) continue;
      const auto* p =
          static_cast<const std::uint8_t*>(picture->pixels) + y * picture->pitch + x * 4;
      sum.r += p[0];
      sum.g += p[1];
      sum.b += p[2];
      ++count;
    }
  SDL_FreeSurface(picture);
  if (count == 0) return std::nullopt;
  return Rgb{sum.r / count, sum.g / count, sum.b / count};
}

class AdsWindowTest : public ::testing::Test {
 protected:
  explicit AdsWindowTest(std::string ads = "house") : ads_(std::move(ads)) {}

  void SetUp() override {
    if (!display.ready()) {
      GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    game.emplace(display, data.path(), std::vector<std::string>{"--ads", ads_});
    ASSERT_TRUE(game->Open()) << "no window appeared, or the game never started";
  }
  void TearDown() override {
    if (game) {
      EXPECT_EQ(game->Quit(), 0) << "the game quits cleanly";
    }
  }

  // The settings panel opened and closed: the close asks for an interstitial.
  bool CloseTheSettingsPanel() {
    if (!game->Click(kSetting)) return false;
    std::this_thread::sleep_for(500ms);
    return game->Click(kPanelClose);
  }

  // A screenshot kept for people to look at, and a colour in it.
  std::optional<Rgb> Shot(const std::string& name, Vec2 canvas) {
    const auto png = testing::ScreenshotPath(name, data.path());
    if (!game->Screenshot(png)) return std::nullopt;
    return ColourAt(*game, png, canvas);
  }

  const std::string ads_;
  const testing::XvfbDisplay display;
  const testing::TempDirectory data;
  std::optional<testing::GameWindow> game;
};

TEST_F(AdsWindowTest, TheBannerLoadsAfterAMomentAlongTheBottom) {
  const auto before = Shot("banner-loading.png", kBannerStrip);
  std::this_thread::sleep_for(kLoad);
  const auto after = Shot("banner.png", kBannerStrip);
  ASSERT_TRUE(before && after);
  // The strip's magenta: more red and blue than green.
  EXPECT_GT(after->r, after->g + 40);
  EXPECT_GT(after->b, after->g + 20);
  EXPECT_NE(before->brightness(), after->brightness()) << "not there before it loaded";
}

TEST_F(AdsWindowTest, TheInterstitialClosesOnlyAfterItsDelay) {
  std::this_thread::sleep_for(kLoad);
  const auto machine = Shot("interstitial-before.png", kOutsideCards);
  ASSERT_TRUE(CloseTheSettingsPanel());
  std::this_thread::sleep_for(500ms);
  const auto open = Shot("interstitial.png", kOutsideCards);
  ASSERT_TRUE(machine && open);
  EXPECT_LT(open->brightness() * 2, machine->brightness()) << "the card dims the machine";

  ASSERT_TRUE(game->Click(kInterstitialClose));  // too early: the cross still sleeps
  std::this_thread::sleep_for(500ms);
  const auto early = Shot("interstitial-early-click.png", kOutsideCards);
  ASSERT_TRUE(early);
  EXPECT_LT(early->brightness() * 2, machine->brightness()) << "still open";

  std::this_thread::sleep_for(3s);
  ASSERT_TRUE(game->Click(kInterstitialClose));
  std::this_thread::sleep_for(500ms);
  const auto closed = Shot("interstitial-closed.png", kOutsideCards);
  ASSERT_TRUE(closed);
  EXPECT_NEAR(closed->brightness(), machine->brightness(), 30) << "closed after its delay";
}

TEST_F(AdsWindowTest, TheVideoCanBeSkipped) {
  std::this_thread::sleep_for(kLoad);
  const auto machine = Shot("video-before.png", kOutsideCards);
  ASSERT_TRUE(CloseTheSettingsPanel());
  std::this_thread::sleep_for(4s);
  ASSERT_TRUE(game->Click(kInterstitialClose));
  std::this_thread::sleep_for(200ms);
  ASSERT_TRUE(CloseTheSettingsPanel());  // the next interstitial is loading: the video's turn
  std::this_thread::sleep_for(2s);
  const auto playing = Shot("video.png", kSkip);
  const auto dimmed = Shot("video.png", kOutsideCards);
  ASSERT_TRUE(machine && playing && dimmed);
  EXPECT_GT(playing->brightness(), 450) << "the grey Skip button";
  EXPECT_LT(dimmed->brightness() * 2, machine->brightness());

  ASSERT_TRUE(game->Click(kSkip));
  std::this_thread::sleep_for(500ms);
  const auto skipped = Shot("video-skipped.png", kOutsideCards);
  ASSERT_TRUE(skipped);
  EXPECT_NEAR(skipped->brightness(), machine->brightness(), 30) << "gone at once";
}

TEST_F(AdsWindowTest, TheGameServiceScreensOpenAndClose) {
  std::this_thread::sleep_for(kLoad);
  const auto machine = Shot("service-before.png", kOutsideScreens);
  ASSERT_TRUE(game->Click(kLeaderboardButton));
  std::this_thread::sleep_for(500ms);
  const auto leaderboard = Shot("leaderboard.png", kOutsideScreens);
  ASSERT_TRUE(game->Click(kLeaderboardClose));
  std::this_thread::sleep_for(500ms);
  const auto closed = Shot("leaderboard-closed.png", kOutsideScreens);
  ASSERT_TRUE(game->Click(kSetting));
  std::this_thread::sleep_for(500ms);
  ASSERT_TRUE(game->Click(kAchievementsButton));
  std::this_thread::sleep_for(500ms);
  const auto achievements = Shot("achievements.png", kOutsideScreens);
  ASSERT_TRUE(machine && leaderboard && closed && achievements);
  EXPECT_LT(leaderboard->brightness() * 2, machine->brightness()) << "the leaderboard is up";
  EXPECT_NEAR(closed->brightness(), machine->brightness(), 30) << "and closed by its cross";
  EXPECT_LT(achievements->brightness() * 2, machine->brightness()) << "the achievements are up";
}

class NoAdsWindowTest : public AdsWindowTest {
 protected:
  NoAdsWindowTest() : AdsWindowTest("none") {}
};

TEST_F(NoAdsWindowTest, WithoutANetworkNothingEverShows) {
  std::this_thread::sleep_for(kLoad);
  const auto strip = Shot("no-ads.png", kBannerStrip);
  const auto machine = Shot("no-ads.png", kOutsideCards);
  ASSERT_TRUE(CloseTheSettingsPanel());
  std::this_thread::sleep_for(500ms);
  const auto asked = Shot("no-ads-asked.png", kOutsideCards);
  ASSERT_TRUE(strip && machine && asked);
  EXPECT_LT(strip->r, strip->g + 40) << "no banner's magenta";
  EXPECT_NEAR(asked->brightness(), machine->brightness(), 30) << "no interstitial either";
}

}  // namespace
}  // namespace briskal
