// The machine in a real window under Xvfb, as a player sees it: a window
// dragged wide is filled by the pattern around the machine, and a winning
// line of three-bars shows the payline between their bars and the banner
// fading. Each leaves its screenshot for people to look at.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>

#include "core/pay_rules.h"
#include "core/spin_decision.h"
#include "engine/random.h"
#include "tests/support/temp_directory.h"
#include "tests/support/window_session.h"

namespace briskal {
namespace {

using namespace std::chrono_literals;

constexpr Vec2 kSpin{220, -400};

// A screenshot's pixel; black outside it.
struct Shot {
  SDL_Surface* surface = nullptr;
  explicit Shot(const std::filesystem::path& png) : surface(IMG_Load(png.c_str())) {}
  ~Shot() { SDL_FreeSurface(surface); }
  Shot(const Shot&) = delete;
  Shot& operator=(const Shot&) = delete;

  [[nodiscard]] SDL_Color At(int x, int y) const {
    SDL_Color c{0, 0, 0, 255};
    if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return c;
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    SDL_GetRGB(reinterpret_cast<const std::uint32_t*>(row)[x], surface->format, &c.r, &c.g, &c.b);
    return c;
  }
};

TEST(MachineWindowTest, AWindowDraggedWideIsFilledByThePatternAroundTheMachine) {
  const testing::XvfbDisplay display;
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const testing::TempDirectory data;
  testing::GameWindow game(display, data.path());
  ASSERT_TRUE(game.Open());
  ASSERT_TRUE(game.Xdotool("windowsize %w 1000 600"));
  std::this_thread::sleep_for(1s);

  const auto shot = testing::ScreenshotPath("wide-window.png", data.path());
  ASSERT_TRUE(game.Screenshot(shot));
  const Shot picture(shot);
  ASSERT_NE(picture.surface, nullptr);
  EXPECT_EQ(picture.surface->w, 1000);
  int black = 0;
  for (int y = 5; y < 600; y += 15)
    for (int x : {5, 100, 250, 750, 900, 995}) {
      const SDL_Color c = picture.At(x, y);
      if (c.r < 8 && c.g < 8 && c.b < 8) ++black;
    }
  EXPECT_EQ(black, 0) << "the margins beside the machine show the pattern";
  const auto spin = game.WindowPixel(kSpin);
  ASSERT_TRUE(spin);
  const SDL_Color key = picture.At(spin->first, spin->second);
  EXPECT_GT(key.r, 2 * key.b) << "the red Spin key keeps its place";
  EXPECT_EQ(game.Quit(), 0);
}

struct Rigged {
  std::uint64_t seed;
  std::int32_t win;
};

// A seed whose first spin of a new player (300 credits, bet 3) lines up three
// three-bars, replayed through the rules the game runs.
std::optional<Rigged> SeedForThreeBars() {
  for (std::uint64_t seed = 1; seed < 2'000'000; ++seed) {
    Random random(seed);
    std::int32_t streak = 0;
    const bool lucky = DecideLuckySpin(random, 0, 297, 3, streak);
    const ReelWindow window =
        WindowSymbols(REEL_STRIPS, ChooseStopPositions(random, StopThreshold(lucky)));
    if (window[0][1] != SYMBOL_THREE_BAR || window[1][1] != SYMBOL_THREE_BAR ||
        window[2][1] != SYMBOL_THREE_BAR)
      continue;
    WinTypes types{};
    PaylineWins marks{};
    std::int32_t win = 0;
    GetWin(window, PAYLINE_ROWS, PAYLINES, 3, types, marks, win);
    return Rigged{seed, win};
  }
  return std::nullopt;
}

TEST(MachineWindowTest, ThreeBarsOnThePaylineAndTheBannerFadingOut) {
  const testing::XvfbDisplay display("1080x1920x24");
  if (!display.ready()) GTEST_SKIP() << "needs Xvfb and xdotool";
  const auto rigged = SeedForThreeBars();
  ASSERT_TRUE(rigged);
  const testing::TempDirectory data;
  testing::GameWindow game(display, data.path(), {"--seed", std::to_string(rigged->seed)});
  ASSERT_TRUE(game.Open());
  ASSERT_TRUE(game.Click(kSpin));
  ASSERT_EQ(game.WaitForSaved("SpinCount", "1"), "1");
  // The banner stands for 2 s from the result and fades over its last half.
  std::this_thread::sleep_for(500ms);
  const auto standing = testing::ScreenshotPath("banner-standing.png", data.path());
  ASSERT_TRUE(game.Screenshot(standing));
  std::this_thread::sleep_for(1100ms);
  const auto fading = testing::ScreenshotPath("banner-fading.png", data.path());
  ASSERT_TRUE(game.Screenshot(fading));
  std::this_thread::sleep_for(1s);
  const auto line = testing::ScreenshotPath("three-bars-on-the-payline.png", data.path());
  ASSERT_TRUE(game.Screenshot(line));

  // The payline's red runs through the gap between the middle and the lower
  // bar of the middle reel's three-bar, not over a bar's lettering.
  const Shot after(line);
  const auto onLine = game.WindowPixel({0, -90});
  ASSERT_TRUE(onLine);
  const SDL_Color red = after.At(onLine->first, onLine->second);
  EXPECT_GT(red.r, 2 * red.g) << "the payline is drawn there";
  EXPECT_EQ(testing::Number(game.Saved("WinAll")), rigged->win) << "the line the seed promised";
  EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
}  // namespace briskal
