// The real briskal-slots in a real window under Xvfb, started twice against
// briskal-promo on the loopback address: the second start shows the
// cross-promotion banner of the player's language, and a real click on its
// close button closes it.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/bomb_pictures.h"
#include "tests/support/file_contents.h"
#include "tests/support/on_screen.h"
#include "tests/support/promo_server.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 600;
constexpr int kHeight = 800;
// The banner on the 640-wide canvas: scaled to fit 720 into 640, raised by
// half the advertisement strip (100 units on this screen).
constexpr float kScale = 640.0f / (kWidth * 1.2f);
constexpr Vec2 kClose{290 * kScale, 50 + 390 * kScale};

SDL_Surface* Art(const std::string& name, int width, int height) {
  SDL_RWops* file =
      SDL_RWFromFile((std::string(BRISKAL_ASSETS_DIR) + "/images/" + name + ".svg").c_str(), "rb");
  SDL_Surface* surface = file ? IMG_LoadSizedSVG_RW(file, width, height) : nullptr;
  if (file) SDL_RWclose(file);
  return surface;
}

void Place(SDL_Surface* canvas, SDL_Surface* art, int x, int y) {
  if (!art) return;
  SDL_Rect at{x - art->w / 2, y - art->h / 2, art->w, art->h};
  SDL_BlitSurface(art, nullptr, canvas, &at);
  SDL_FreeSurface(art);
}

// The banner of another game, "SUPER 777", drawn from the game's own art.
bool WriteBanner(const fs::path& png) {
  SDL_Surface* banner =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  if (!banner) return false;
  for (int y = 0; y < kHeight; ++y) {
    const float t = static_cast<float>(y) / kHeight;
    const SDL_Rect row{0, y, kWidth, 1};
    SDL_FillRect(
        banner, &row,
        SDL_MapRGBA(banner->format, static_cast<Uint8>(70 + 120 * t),
                    static_cast<Uint8>(20 + 10 * t), static_cast<Uint8>(120 - 40 * t), 255));
  }
  Place(banner, Art("txt_super", 520, 210), kWidth / 2, 170);
  for (const auto& [x, name] : {std::pair{120, "item_4"}, {300, "item_3"}, {480, "item_4"}})
    Place(banner, Art(name, 200, 100), x, 420);
  for (const auto& [x, y] :
       {std::pair{70, 70}, {530, 90}, {90, 330}, {520, 300}, {60, 580}, {545, 600}})
    Place(banner, Art("star", 60, 60), x, y);
  const bool saved = IMG_SavePNG(banner, png.c_str()) == 0;
  SDL_FreeSurface(banner);
  return saved;
}

TEST(BannerWindowTest, TheSecondStartShowsTheBannerCachesItsPictureAndItsCloseButtonCloses) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory temp;
  const fs::path data = temp.path() / "data", cache = temp.path() / "cache";
  const fs::path banners = cache / "banners";  // the banner pictures' own folder
  // The German entry is the one the player's locale asks for.
  fs::create_directories(temp.path() / "pictures");
  ASSERT_TRUE(WriteBanner(temp.path() / "pictures" / "super_777_de.png"));
  testing::WriteFile(temp.path() / "pictures" / "super_777.png", "not for this player");
  testing::WriteFile(temp.path() / "catalogue.txt",
                     "briskal * * super_777.png https://example.com/super-777\n"
                     "briskal * de super_777_de.png https://example.com/super-777-de\n");
  const testing::PromoServer promo(temp.path() / "catalogue.txt", temp.path() / "pictures");
  ASSERT_TRUE(promo.ready());
  const std::vector<std::string> arguments{"--cross-url", promo.CrossUrl(), "--cache-dir",
                                           cache.string()};
  const std::vector<std::string> german{"LANGUAGE=de_DE"};

  {
    testing::GameWindow first(display, data, arguments, german);
    ASSERT_TRUE(first.Open()) << "no window appeared, or the game never started";
    // A while of the game's own time: the house banner loads 1.5 s into it.
    ASSERT_TRUE(first.WaitUntilShows(testing::ShowsTheHouseBanner));
    EXPECT_EQ(first.Quit(), 0);
    EXPECT_EQ(first.Saved("Banner1.2"), std::nullopt) << "the first start asks for no banner";
    // The folder holds the rasterised art by now, but no banner picture.
    EXPECT_FALSE(fs::exists(banners / "super_777_de.png"));
  }

  testing::GameWindow second(display, data, arguments, german);
  ASSERT_TRUE(second.Open());
  const auto shownAt =
      testing::WaitFor([&] { return second.Saved("Banner1.2"); }, testing::kPatience);
  ASSERT_TRUE(shownAt.has_value()) << "no banner was shown";
  EXPECT_EQ(shownAt->size(), std::string("2024-03-10 12:34:56").size());
  EXPECT_TRUE(testing::ReadFile(banners / "super_777_de.png").starts_with("\x89PNG"));
  EXPECT_FALSE(fs::exists(banners / "super_777.png"));

  // The banner's top edge, 40 pixels down: the plain purple above "SUPER".
  constexpr Vec2 kPurple{0, 50 + (kHeight / 2 - 40) * kScale};
  const auto purple = [&](const testing::WindowPicture& p) {
    const testing::Rgb c = p.At(kPurple);
    return c.b > c.g;
  };
  const auto shot = second.WaitUntilShows(purple);
  ASSERT_TRUE(shot) << "the banner's picture never came on top";
  shot->Save(testing::ScreenshotPath("cross-promotion-banner.png", temp.path()));
  const testing::Rgb banner = shot->At(kPurple);
  EXPECT_GT(banner.b, banner.g) << "the banner's picture is on top";

  ASSERT_TRUE(second.Click(kClose));
  const auto closed = second.WaitUntilShows(
      [&](const testing::WindowPicture& p) { return !testing::Near(p.At(kPurple), banner, 0); });
  ASSERT_TRUE(closed) << "the banner never went";
  closed->Save(testing::ScreenshotPath("cross-promotion-closed.png", temp.path()));
  const testing::Rgb below = closed->At(kPurple);
  EXPECT_NE(std::tie(below.r, below.g, below.b), std::tie(banner.r, banner.g, banner.b))
      << "the banner is gone";
  EXPECT_EQ(second.Quit(), 0);
  EXPECT_EQ(second.Saved("Banner1.2"), shownAt) << "closing saves nothing";
}

// The peak resident memory of a running process, in kB, from /proc.
std::optional<long> PeakKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
  return std::nullopt;
}

// Banner pictures that cost a careless decoder minutes or gigabytes, served
// at the second start: the game draws on (the house banner comes 1.5 s into
// it), stays under 200 MB and quits at once when told to.
TEST(BannerWindowTest, ABombPictureNeitherStallsNorSwellsTheGame) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"text.png", testing::TextChunkPng(60, 7'800'000)},
      {"scans.jpg", testing::ManyScanJpeg(4096, 4096, 125'000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const testing::TempDirectory temp;
    fs::create_directories(temp.path() / "pictures");
    testing::WriteFile(temp.path() / "pictures" / c.name, c.bytes);
    testing::WriteFile(temp.path() / "catalogue.txt",
                       std::string("briskal * * ") + c.name + " https://example.com/bomb\n");
    const testing::PromoServer promo(temp.path() / "catalogue.txt", temp.path() / "pictures");
    ASSERT_TRUE(promo.ready());
    const std::vector<std::string> arguments{"--cross-url", promo.CrossUrl(), "--cache-dir",
                                             (temp.path() / "cache").string()};
    const fs::path data = temp.path() / "data";
    {
      testing::GameWindow first(display, data, arguments);
      ASSERT_TRUE(first.Open());
      EXPECT_EQ(first.Quit(), 0);
    }
    testing::GameWindow second(display, data, arguments);
    ASSERT_TRUE(second.Open());
    EXPECT_TRUE(second.WaitUntilShows(testing::ShowsTheHouseBanner)) << "frames stopped";
    const auto peak = PeakKilobytes(second.pid());
    ASSERT_TRUE(peak);
    EXPECT_LT(*peak, 200 * 1024) << "peak resident kilobytes";
    // Within a second on a quiet machine; the bound is generous for a busy
    // one, and far below the minutes the decoding of these once took.
    EXPECT_EQ(second.Quit(std::chrono::seconds(5)), 0) << "quit at once";
  }
}

}  // namespace
}  // namespace briskal
