// The cross-promotion banner from the request to the window, against
// briskal-promo on the loopback address, through the real HTTP client.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>
#include <thread>

#include "core/game.h"
#include "core/saved_state.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "persistence/date_time_text.h"
#include "platform/cache_directory.h"
#include "platform/curl_http_client.h"
#include "platform/picture_codec.h"
#include "tests/support/bomb_pictures.h"
#include "tests/support/file_contents.h"
#include "tests/support/game_fixture.h"
#include "tests/support/loopback_server.h"
#include "tests/support/player.h"
#include "tests/support/promo_server.h"
#include "tests/support/temp_directory.h"
#include "tests/support/test_pictures.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing::PictureFormat;
using testing::SolidPicture;

// Each test writes a catalogue and a folder of pictures, starts a promotion server on them and
// launches the game with the real HTTP client. The game asks for its title's entry, takes the
// picture from the cache or downloads it, and opens a window; LaunchFor steps frames until those
// routines have ended. The tests then look at the window, the cache folder, the saved time and the
// recorded link calls. HostileNameTest adds a second server that counts picture requests, and the
// last test swaps in a server that stays silent.
constexpr std::string_view kPngSignature = "\x89PNG";
// The first bytes of a file show its real format, whatever its name says.
constexpr std::string_view kJpegSignature = "\xFF\xD8";

// The pictures briskal-promo serves, by file name, and the catalogue's
// titles, one for each case.
struct Served {
  const char* name;
  std::string bytes;
};

class BannerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const Served served[] = {
        {"sevens.png", SolidPicture(600, 800, PictureFormat::kPng)},
        {"sevens_de.png", SolidPicture(500, 500, PictureFormat::kPng, {20, 200, 40, 255})},
        {"odd.png", SolidPicture(601, 801, PictureFormat::kPng)},
        {"small.jpg", SolidPicture(400, 300, PictureFormat::kJpeg)},
        {"shown.PNG", SolidPicture(40, 30, PictureFormat::kJpeg)},
        {"photo.jpeg", SolidPicture(40, 30, PictureFormat::kPng)},
        {"art.webp", SolidPicture(40, 30, PictureFormat::kPng)},
        {"broken.png", "\x89PNG\r\n\x1a\nnot the rest of a picture"},
        {"huge.png", SolidPicture(4097, 2, PictureFormat::kPng)},
        {"big.png", SolidPicture(4096, 4096, PictureFormat::kPng)},
        {"scans.jpg", testing::ManyScanJpeg(4096, 4096, 20000)},
        {"text.png", testing::TextChunkPng(60, 7'800'000)},
    };
    for (const Served& s : served) {
      ASSERT_FALSE(s.bytes.empty()) << s.name;
      testing::WriteFile(pictures_ / s.name, s.bytes);
    }
    testing::WriteFile(catalogue_,
                       "# title  platform  language  picture  link\n"
                       "briskal  *  *   sevens.png     https://example.com/sevens\n"
                       "briskal  *  de  sevens_de.png  https://example.com/sevens-de\n"
                       "odd      *  *   odd.png        market://details?id=com.example.odd\n"
                       "small    *  *   small.jpg      itms-apps://itunes.apple.com/app/id1\n"
                       "upper    *  *   shown.PNG      https://example.com/upper\n"
                       "jpeg     *  *   photo.jpeg     https://example.com/jpeg\n"
                       "webp     *  *   art.webp       https://example.com/webp\n"
                       "broken   *  *   broken.png     https://example.com/broken\n"
                       "huge     *  *   huge.png       https://example.com/huge\n"
                       "big      *  *   big.png        https://example.com/big\n"
                       "scans    *  *   scans.jpg      https://example.com/scans\n"
                       "text     *  *   text.png       https://example.com/text\n"
                       "local    *  *   small.jpg      file:///etc/passwd\n" +
                           extraCatalogue_);
    promo_.emplace(catalogue_, pictures_);
    ASSERT_TRUE(promo_->ready()) << "briskal-promo did not start";
    fixture_.Use<HttpClient>(curl_);
  }

  // A launch after the first, asking the title's promotion; runs until the
  // banner routines are over.
  Game& LaunchFor(const std::string& title) {
    fixture_.settings().crossUrl = promo_->CrossUrl(title);
    // Only a count of zero is raised, so that the launch is not taken for the first one; a count
    // left by an earlier launch in the same test is kept.
    if (fixture_.prefs().GetInt(SavedKey::OpenCount, 0) == 0)
      fixture_.prefs().SetInt(SavedKey::OpenCount, 1);
    Game& game = fixture_.Launch();
    RunUntilSettled();
    return game;
  }

  // Frames with real time between them, for the server to answer, until no
  // banner routine is left.
  void RunUntilSettled() {
    // Measured in real time because the server answers in real time, however fast the frames are
    // stepped. The limit matters only when a routine hangs.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (fixture_.game().HasRoutines() && std::chrono::steady_clock::now() < end) {
      fixture_.Step();
      std::this_thread::sleep_for(1ms);
    }
    // A googletest ASSERT needs a function that returns void, so this check sits here and not in
    // LaunchFor, which returns the game.
    ASSERT_FALSE(fixture_.game().HasRoutines()) << "the banner routines never ended";
    fixture_.Step();  // what was destroyed at the end of the last frame is gone
  }

  [[nodiscard]] GameObject* Window() const {
    const auto& open = fixture_.game().bannerView->children();
    return open.empty() ? nullptr : open.front().get();
  }
  // The cache folder, and the banner pictures' own folder inside it.
  [[nodiscard]] fs::path CacheRoot() { return *fixture_.system().cacheDir; }
  [[nodiscard]] fs::path Cache() { return BannerFolder(CacheRoot()); }

  testing::GameFixture fixture_{testing::DesignScreen()};
  CurlHttpClient curl_;
  const testing::TempDirectory temp_;
  // Built from temp_, which therefore has to stay declared above the two paths.
  const fs::path pictures_ = temp_.path() / "pictures";
  const fs::path catalogue_ = temp_.path() / "catalogue.txt";
  // Read once, when SetUp writes the catalogue; a derived fixture has to fill it before calling
  // that SetUp.
  std::string extraCatalogue_;
  // Declared last and so destroyed first, while the temporary directory with its files still
  // exists.
  std::optional<testing::PromoServer> promo_;
};

TEST_F(BannerTest, ShowsThePictureCachesItAndShowsItFromTheCacheNextTime) {
  Game& game = LaunchFor("briskal");
  ASSERT_TRUE(game.isBanner);
  ASSERT_NE(Window(), nullptr);
  EXPECT_EQ(Window()->name(), "BG");
  // The saved time is that of the showing, taken from the fixture's clock.
  EXPECT_EQ(fixture_.Saved(SavedKey::Banner), FormatDateTime(fixture_.clock().UtcNow()));
  EXPECT_EQ(game.bannerLink, "https://example.com/sevens");
  const std::string cached = testing::ReadFile(Cache() / "sevens.png");
  ASSERT_TRUE(cached.starts_with(kPngSignature));
  // Matches the width of the served picture, so the cache holds it at full size and not scaled for
  // the window.
  EXPECT_EQ(DecodePixels(cached)->width, 600);

  // Gone from the server, the picture still shows: it comes from the cache.
  fs::remove(pictures_ / "sevens.png");
  // Moves the clock so that the second showing has a different time to save; otherwise the last
  // check would pass on the old value.
  fixture_.AdvanceClock(5h);
  Game& next = LaunchFor("briskal");
  ASSERT_TRUE(next.isBanner);
  EXPECT_EQ(next.bannerView->FindChild("Banner")->size, (Vec2{600, 800}));
  EXPECT_EQ(fixture_.Saved(SavedKey::Banner), FormatDateTime(fixture_.clock().UtcNow()));
}

TEST_F(BannerTest, ScalesALargePictureToFitWithAMarginAndPlacesItsButtons) {
  struct Case {
    const char* title;
    Vec2 size;
    float scale;
    Vec3 download;
    Vec3 close;
    float buttonScale;  // as drawn: the button's scale times the picture's
  } const cases[] = {
      {"briskal", {600, 800}, 1 / 1.125f, {0, -320, 0}, {290, 390, 0}, 1 / 1.125f},
      {"odd", {601, 801}, 640 / 721.2f, {0, -320, 0}, {290, 390, 0}, 640 / 721.2f},
      {"small", {400, 300}, 1, {0, -70, 0}, {190, 140, 0}, 1},
      // Buttons held at three quarters keep their insets in proportion: 80 and 10 drawn units
      // become 60 and 7.5, that is 460.8 and 57.6 of the picture's own.
      {"big", {4096, 4096}, 640 / (4096 * 1.2f), {0, -2048 + 460.8f, 0},
       {2048 - 57.6f, 2048 - 57.6f, 0}, 0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Game& game = LaunchFor(c.title);
    ASSERT_NE(Window(), nullptr);
    const GameObject& bg = *Window();
    EXPECT_EQ(bg.size, (Vec2{game.W_WIDTH, game.W_HEIGHT}));
    EXPECT_EQ(bg.localPosition, (Vec3{0, 0, 0}));
    const Image& shade = *bg.GetComponent<Image>();
    EXPECT_EQ(shade.sprite, nullptr);
    EXPECT_EQ(shade.color, (Color{0, 0, 0, 0.3f}));
    EXPECT_EQ(shade.type, ImageType::kSliced);
    EXPECT_TRUE(shade.raycastTarget) << "the window takes every touch";

    ASSERT_EQ(bg.children().size(), 1u);
    const GameObject& banner = *bg.children().front();
    EXPECT_EQ(banner.name(), "Banner");
    EXPECT_EQ(banner.size, c.size);
    EXPECT_EQ(banner.localPosition, (Vec3{0, game.BANNER_HEIGHT * 0.5f, 0}));
    EXPECT_NEAR(banner.localScale.x, c.scale, 1e-5);
    EXPECT_NEAR(banner.localScale.y, c.scale, 1e-5);
    EXPECT_EQ(banner.localScale.z, 1);

    ASSERT_EQ(banner.children().size(), 2u);
    const GameObject& download = *banner.children()[0];
    const GameObject& close = *banner.children()[1];
    EXPECT_EQ(download.name(), "Download");
    EXPECT_NEAR(download.localPosition.y, c.download.y, 0.01f);
    EXPECT_EQ(download.localPosition.x, 0);
    EXPECT_EQ(download.size, (Vec2{300, 80}));
    EXPECT_EQ(download.GetComponent<Image>()->sprite->path, "Images/bt_green_s");
    EXPECT_EQ(download.GetComponent<Image>()->type, ImageType::kSliced);
    EXPECT_EQ(download.GetComponent<Button>()->transition, ButtonTransition::kColorTint);
    ASSERT_EQ(download.children().size(), 1u);
    const GameObject& caption = *download.children().front();
    const Text& text = *caption.GetComponent<Text>();
    EXPECT_EQ(caption.name(), "Download");
    EXPECT_EQ(text.text, "DOWNLOAD");
    EXPECT_EQ(text.font, Game::COMMON_FONT);
    EXPECT_EQ(text.fontSize, 40);
    EXPECT_EQ(text.color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(caption.size, (Vec2{270, 60}));
    EXPECT_EQ(text.alignment, TextAnchor::kMiddleCenter);
    EXPECT_EQ(caption.GetComponent<Outline>()->effectColor, (Color{0, 0, 0, 1}));
    EXPECT_EQ(close.name(), "Close");
    EXPECT_NEAR(close.localPosition.x, c.close.x, 0.01f);
    EXPECT_NEAR(close.localPosition.y, c.close.y, 0.01f);
    EXPECT_EQ(close.GetComponent<Image>()->sprite->path, "Images/bt_close");
    EXPECT_EQ(close.size, close.GetComponent<Image>()->sprite->nativeSize);
    // The buttons scale with the picture, down to three quarters of their size.
    for (const GameObject* button : {&download, &close}) {
      EXPECT_NEAR(button->localScale.x * banner.localScale.x, c.buttonScale, 1e-5)
          << button->name();
      EXPECT_NEAR(button->localScale.y * banner.localScale.y, c.buttonScale, 1e-5)
          << button->name();
    }
  }
}

// Pictures that cost a careless decoder minutes or gigabytes: a JPEG of
// 20000 scans is refused, cached or not, and the text chunks of a PNG are
// never decoded, so its one pixel shows.
TEST_F(BannerTest, APictureThatCostsMoreThanItsSizeSaysIsRefusedOrShownWithoutTheCost) {
  EXPECT_FALSE(LaunchFor("scans").isBanner);
  EXPECT_FALSE(fs::exists(Cache() / "scans.jpg")) << "nothing is cached";
  testing::WriteFile(Cache() / "scans.jpg", testing::ManyScanJpeg(4096, 4096, 20000));
  EXPECT_FALSE(LaunchFor("scans").isBanner);
  EXPECT_FALSE(fs::exists(Cache() / "scans.jpg")) << "the refused file is removed";

  Game& game = LaunchFor("text");
  ASSERT_TRUE(game.isBanner);
  EXPECT_EQ(game.bannerView->FindChild("Banner")->size, (Vec2{1, 1}));
}

// A data folder put inside the cache folder would have its files named by
// the promotion server: the banner pictures keep to a folder of their own,
// and a picture that does not decode is removed from there alone.
TEST_F(BannerTest, TheServerCanNameNoFileOutsideTheBannerFolder) {
  testing::WriteFile(CacheRoot() / "prefs.sqlite3", "the saved game");
  extraCatalogue_.clear();
  testing::WriteFile(pictures_ / "prefs.sqlite3", "no picture");
  testing::WriteFile(catalogue_, "save * * prefs.sqlite3 https://example.com/save\n");
  promo_.emplace(catalogue_, pictures_);
  ASSERT_TRUE(promo_->ready());
  for (int launch = 0; launch < 2; ++launch) EXPECT_FALSE(LaunchFor("save").isBanner);
  EXPECT_EQ(testing::ReadFile(CacheRoot() / "prefs.sqlite3"), "the saved game");
}

TEST_F(BannerTest, StoresThePictureAsPngOrJpegByTheLastThreeLettersOfItsName) {
  struct Case {
    const char* title;
    const char* file;
    std::string_view stored;
  } const cases[] = {
      {"briskal", "sevens.png", kPngSignature},
      {"upper", "shown.PNG", kPngSignature},   // served as JPEG
      {"jpeg", "photo.jpeg", kJpegSignature},  // served as PNG
      {"webp", "art.webp", kJpegSignature},
      {"small", "small.jpg", kJpegSignature},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(LaunchFor(c.title).isBanner) << c.title;
    const std::string cached = testing::ReadFile(Cache() / c.file);
    EXPECT_TRUE(cached.starts_with(c.stored)) << c.file;
    // A matching signature alone could stand before damaged data; decoding shows that the
    // converted picture is whole.
    EXPECT_TRUE(DecodePixels(cached).has_value()) << c.file;
  }
}

TEST_F(BannerTest, DownloadOpensTheLinkAndClosesCloseOnlyClosesAndBothAllowALaterBanner) {
  Game& game = LaunchFor("odd");
  testing::Player player(fixture_);
  // Leaves only the sound of the tap to be counted.
  fixture_.audio().Clear();
  ASSERT_NE(player.Tap("Download"), nullptr);
  // The closed window leaves the scene with the end of a frame, so Window is asked only after this
  // step.
  fixture_.Step();
  EXPECT_THAT(fixture_.calls().Matching({"links."}),
              ElementsAre("links.Open market://details?id=com.example.odd"));
  ASSERT_EQ(fixture_.audio().played().size(), 1u);
  EXPECT_EQ(fixture_.audio().played()[0].clip, "button");
  EXPECT_EQ(fixture_.audio().played()[0].volume, 1);
  EXPECT_FALSE(game.isBanner);
  EXPECT_EQ(Window(), nullptr);

  // Asks for a banner again without a new launch. A window can open only if closing the last one
  // has cleared isBanner.
  game.StartRoutine(game.WWWBannerInfo());
  RunUntilSettled();
  ASSERT_TRUE(game.isBanner) << "a later banner shows";
  fixture_.calls().Clear();
  fixture_.audio().Clear();
  ASSERT_NE(player.Tap("Close"), nullptr);
  fixture_.Step();
  EXPECT_THAT(fixture_.calls().Matching({"links."}), IsEmpty());
  EXPECT_EQ(fixture_.audio().played().size(), 1u);
  EXPECT_FALSE(game.isBanner);
  EXPECT_EQ(Window(), nullptr);
  // The same check after the other way of closing.
  game.StartRoutine(game.WWWBannerInfo());
  RunUntilSettled();
  EXPECT_TRUE(game.isBanner);
}

// Most servers end their one line with a line end; the link ends before it.
TEST_F(BannerTest, DownloadOpensTheLinkOfAnAnswerThatEndsInALineEnd) {
  testing::LoopbackServer cross;
  const std::string answer = promo_->url() + "/pictures/small.jpg|https://example.com/lf\r\n";
  cross.server().Get("/cross/", [&answer](const httplib::Request&, httplib::Response& r) {
    r.set_content(answer, "text/plain");
  });
  ASSERT_TRUE(cross.Start());
  fixture_.settings().crossUrl = cross.Url("/cross/?title=briskal");
  fixture_.prefs().SetInt(SavedKey::OpenCount, 1);
  Game& game = fixture_.Launch();
  RunUntilSettled();
  ASSERT_TRUE(game.isBanner);
  testing::Player player(fixture_);
  ASSERT_NE(player.Tap("Download"), nullptr);
  fixture_.Step();
  EXPECT_THAT(fixture_.calls().Matching({"links."}),
              ElementsAre("links.Open https://example.com/lf"));
}

TEST_F(BannerTest, ALinkThatIsNoWebOrStoreLinkIsNeverOpened) {
  Game& game = LaunchFor("local");
  testing::Player player(fixture_);
  ASSERT_NE(player.Tap("Download"), nullptr);
  fixture_.Step();
  EXPECT_THAT(fixture_.calls().Matching({"links."}), IsEmpty());
  // Without the logged refusal, the empty list above would also pass if the tap had done nothing
  // at all.
  EXPECT_TRUE(fixture_.calls().Contains("error: Refused to open a link"));
  EXPECT_FALSE(game.isBanner) << "the window closes all the same";
}

TEST_F(BannerTest, ASecondBannerWhileOneIsOpenIsCachedButNotShown) {
  Game& game = LaunchFor("briskal");
  ASSERT_TRUE(game.isBanner);
  const auto shownAt = fixture_.Saved(SavedKey::Banner);
  // Makes the current time differ from the saved one, so a wrongly repeated save would show at the
  // end.
  fixture_.AdvanceClock(1h);

  // The two requests take different paths: the German picture has to be downloaded first, the
  // English one is already in the cache. Neither may replace the open window, its link or its
  // saved time.
  fixture_.system().language = SystemLanguage::kGerman;  // another picture
  game.StartRoutine(game.WWWBannerInfo());
  RunUntilSettled();
  EXPECT_TRUE(fs::exists(Cache() / "sevens_de.png")) << "cached all the same";
  fixture_.system().language = SystemLanguage::kEnglish;  // the cached one
  game.StartRoutine(game.WWWBannerInfo());
  RunUntilSettled();

  EXPECT_EQ(game.bannerView->children().size(), 1u);
  EXPECT_EQ(game.bannerLink, "https://example.com/sevens");
  EXPECT_EQ(fixture_.Saved(SavedKey::Banner), shownAt);
}

TEST_F(BannerTest, APictureThatDoesNotDecodeShowsNothingAndACachedOneIsFetchedAgain) {
  // Both files are served without trouble and fail only at decoding, so nothing may be shown,
  // saved or cached.
  for (const char* title : {"broken", "huge"}) {
    EXPECT_FALSE(LaunchFor(title).isBanner) << title;
    EXPECT_EQ(Window(), nullptr) << title;
    EXPECT_EQ(fixture_.Saved(SavedKey::Banner), std::nullopt) << title;
  }
  EXPECT_FALSE(fs::exists(Cache() / "broken.png"));
  EXPECT_FALSE(fs::exists(Cache() / "huge.png"));

  // The planted file has the name the game looks for, so this launch uses it and downloads
  // nothing. It fails to decode and is removed, which lets the launch after it fetch the picture
  // anew.
  testing::WriteFile(Cache() / "sevens.png", "a file that lost its end");
  EXPECT_FALSE(LaunchFor("briskal").isBanner);
  EXPECT_FALSE(fs::exists(Cache() / "sevens.png")) << "the bad file is removed";
  EXPECT_TRUE(LaunchFor("briskal").isBanner) << "and the next request downloads it again";
  EXPECT_TRUE(testing::ReadFile(Cache() / "sevens.png").starts_with(kPngSignature));
}

// Picture addresses whose last part is no plain file name: the game must
// neither fetch nor store them. Each points at a server that counts visits.
class HostileNameTest : public BannerTest {
 protected:
  void SetUp() override {
    // Every path is answered with a good picture, so only a refusal by the game itself can keep
    // the visits at zero.
    pictureServer_.server().Get(".*", [this](const httplib::Request&, httplib::Response& r) {
      ++visits_;
      r.set_content(SolidPicture(20, 20, PictureFormat::kPng), "image/png");
    });
    ASSERT_TRUE(pictureServer_.Start());
    // Gives each path a title of its own, hostile0 for the first and so on; the test builds the
    // same titles from the index.
    for (std::size_t i = 0; i < std::size(kPaths); ++i)
      extraCatalogue_ += "hostile" + std::to_string(i) + " * * " + pictureServer_.Url(kPaths[i]) +
                         " https://example.com/hostile\n";
    extraCatalogue_ += "plain * * " + pictureServer_.Url("/x/plain.png") + " https://example.com\n";
    // Comes last because the base writes the catalogue, and the picture server's addresses are
    // known only once it has started.
    BannerTest::SetUp();
  }

  static constexpr const char* kPaths[] = {
      "/pictures/..", "/pictures/.", "/pictures/",       "/x/..%2F..%2Fup.png", "/x/banner.png?v=2",
      "/x/%2e%2e",    "/x/ab",       "/x/up.png%00.png", "/x/..\\..\\up.png",
  };
  testing::LoopbackServer pictureServer_;
  // Counted on the server's thread and read on the test's, hence atomic.
  std::atomic<int> visits_ = 0;
};

TEST_F(HostileNameTest, IsNeitherFetchedNorWrittenAnywhere) {
  // The cache folder's parent and the server's own folder: the places a
  // name climbing out of the cache would reach.
  const auto aroundCache = testing::Snapshot(CacheRoot().parent_path());
  const auto served = testing::Snapshot(pictures_);
  for (std::size_t i = 0; i < std::size(kPaths); ++i) {
    EXPECT_FALSE(LaunchFor("hostile" + std::to_string(i)).isBanner) << kPaths[i];
    EXPECT_EQ(Window(), nullptr);
  }
  EXPECT_EQ(visits_, 0) << "no picture was asked for";
  EXPECT_FALSE(fs::exists(Cache())) << "nothing was written to the cache";
  EXPECT_EQ(testing::Snapshot(CacheRoot().parent_path()), aroundCache) << "nor anywhere else";
  EXPECT_EQ(testing::Snapshot(pictures_), served);
  EXPECT_EQ(fixture_.Saved(SavedKey::Banner), std::nullopt);

  // The same server under a plain name is asked and shown: the test is not blind.
  EXPECT_TRUE(LaunchFor("plain").isBanner);
  EXPECT_EQ(visits_, 1);
  EXPECT_TRUE(fs::exists(Cache() / "plain.png"));
}

// A promotion server that takes the connection and never answers.
TEST(SlowBannerServerTest, EndsAtTheTimeLimitWhileThePlayerSpinsOn) {
  const testing::SilentServer silent;
  ASSERT_TRUE(silent.ready());
  testing::GameFixture fixture(testing::DesignScreen());
  CurlHttpClient curl;
  fixture.Use<HttpClient>(curl);
  fixture.settings().crossUrl = silent.Url("/cross/?title=briskal");
  // The limits run in real time: four seconds for the whole request, kept short because the test
  // has to wait them out.
  fixture.settings().bannerInfoLimits = {.connect = 4s, .total = 4s, .maxBytes = 4096};
  // This test does not go through LaunchFor, so it sets the count itself to make this a later
  // launch that asks for a banner.
  fixture.prefs().SetInt(SavedKey::OpenCount, 1);
  Game& game = fixture.Launch();

  // A whole spin plays out, frame by frame, while the request waits.
  testing::Player player(fixture);
  ASSERT_NE(player.Tap("Spin"), nullptr);
  // These are five seconds of game time, stepped in far less real time, so the spin can finish
  // before the request's four real seconds are up.
  fixture.Run(5.0);
  EXPECT_EQ(fixture.SavedLong(SavedKey::SpinCount), 1);
  EXPECT_FALSE(game.isSpinning);
  EXPECT_TRUE(game.HasRoutines()) << "the request is still under way";

  // Ten seconds leave room beyond the four of the request; a request without a working limit would
  // still be running at the end.
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (game.HasRoutines() && std::chrono::steady_clock::now() < end) {
    fixture.Step();
    std::this_thread::sleep_for(1ms);
  }
  EXPECT_FALSE(game.HasRoutines()) << "the time limit ended it";
  EXPECT_FALSE(game.isBanner);
  EXPECT_TRUE(game.bannerView->children().empty());
#ifdef ENABLE_LOG
  // Expected only in a build with ENABLE_LOG. It tells a timeout from other failures, which would
  // leave the same empty view behind.
  EXPECT_TRUE(fixture.calls().Contains("log: WWWBannerInfo: no answer: Operation timed out"))
      << ::testing::PrintToString(fixture.calls().Matching({"log: WWWBanner"}));
#endif
}

}  // namespace
}  // namespace briskal
