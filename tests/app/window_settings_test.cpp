#include "app/window_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

TEST(WindowSettingsTest, ReadBackAsWritten) {
  // The position is optional as a pair: the third case has none and must come back with none, not
  // as 0, 0. A negative x is valid too, as on a display left of the main one.
  const std::vector<WindowSettings> cases = {
      {360, 640, 120, 40, false},
      {1080, 1920, -1500, 0, true},
      {500, 888, std::nullopt, std::nullopt, false},
  };
  for (const WindowSettings& settings : cases)
    EXPECT_EQ(ParseWindowSettings(FormatWindowSettings(settings)), settings)
        << FormatWindowSettings(settings);
  EXPECT_EQ(ParseWindowSettings("# kept\n\nwidth 400\r\nheight\t700\nfullscreen 1\n"),
            (WindowSettings{400, 700, std::nullopt, std::nullopt, true}))
      << "comments, blank lines, tabs and CR LF";
}

TEST(WindowSettingsTest, ADamagedFileIsNoSettings) {
  // Apart from the empty text and the last one, a case breaks a single rule, so a refusal can be
  // put down to that rule.
  const char* damaged[] = {
      "",
      "width 400\nheight 700\n",                            // no fullscreen
      "width 400\nheight 700\nfullscreen 2\n",              // neither 0 nor 1
      "width 0\nheight 700\nfullscreen 0\n",                // no size
      "width 99999\nheight 700\nfullscreen 0\n",            // beyond any display
      "width 400\nheight 700\nfullscreen 0\nx 10\n",        // x without y
      "width 400\nheight 700\nfullscreen 0\nwidth 500\n",   // said twice
      "width 400\nheight 700\nfullscreen 0\ncolour red\n",  // unknown
      "width 4OO\nheight 700\nfullscreen 0\n",              // not a number
      "width 400 500\nheight 700\nfullscreen 0\n",          // two values
      "width\nheight 700\nfullscreen 0\n",                  // none
      "width 400\nheight 700\nfullscreen 0\nx 1e9\ny 0\n",  // far off
      "\x89PNG\r\n\x1a\n",                                  // another file altogether
  };
  for (const char* text : damaged) EXPECT_FALSE(ParseWindowSettings(text)) << text;
}

TEST(WindowSettingsTest, TheFileInTheDataDirectoryFallsBackToTheDefaults) {
  const testing::TempDirectory data;
  const auto file = data.path() / kWindowSettingsFile;
  EXPECT_EQ(LoadWindowSettings(data.path()), WindowSettings{}) << "none yet";
  EXPECT_EQ(LoadWindowSettings(std::nullopt), WindowSettings{}) << "no data directory";
  EXPECT_FALSE(SaveWindowSettings(std::nullopt, {400, 700, 1, 2, false}));

  const WindowSettings kept{400, 700, 30, 50, true};
  ASSERT_TRUE(SaveWindowSettings(data.path(), kept));
  EXPECT_EQ(LoadWindowSettings(data.path()), kept);

  testing::WriteFile(file, "width 400\nheight 7");  // cut off mid-write by another program
  EXPECT_EQ(LoadWindowSettings(data.path()), WindowSettings{});
  testing::WriteFile(file, std::string(1 << 20, 'w'));  // far too large to be one
  EXPECT_EQ(LoadWindowSettings(data.path()), WindowSettings{});
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);  // not even a file
  EXPECT_EQ(LoadWindowSettings(data.path()), WindowSettings{});
}

WindowSettings Centred(int width, int height) {
  return {width, height, std::nullopt, std::nullopt, false};
}

TEST(WindowSettingsTest, TheSavedWindowIsFittedToTheDisplaysThereAreNow) {
  // The displays stand side by side and cover x from 0 to 2999, so a saved x of 5000 lies on
  // neither.
  const std::vector<DisplayArea> two = {{0, 0, 1920, 1040}, {1920, 0, 1080, 1880}};
  struct Case {
    const char* name;
    WindowSettings saved;
    WindowSettings fitted;
  };
  // "Pulled in" keeps the size and moves the window: 1700 + 400 passes the right edge at 1920, so
  // x becomes 1920 - 400 = 1520, and y becomes 1040 - 700 = 340.
  const Case cases[] = {
      {"a first start takes the default, centred",
       {},
       {585, 1040, std::nullopt, std::nullopt, false}},
      {"kept where it was", {400, 700, 100, 50, false}, {400, 700, 100, 50, false}},
      {"on the second display", {600, 1000, 2100, 400, true}, {600, 1000, 2100, 400, true}},
      {"no larger than its display, and on it",
       {3000, 3000, 0, -1000, false},
       {1920, 1040, 0, 0, false}},
      {"pulled in over the edge", {400, 700, 1700, 600, false}, {400, 700, 1520, 340, false}},
      {"centred when its display has gone", {400, 700, 5000, 100, false}, Centred(400, 700)},
  };
  for (const Case& c : cases) EXPECT_EQ(FitToDisplays(c.saved, two, 585, 1040), c.fitted) << c.name;
  EXPECT_EQ(FitToDisplays({400, 700, 5, 5, false}, {}, 585, 1040), Centred(400, 700))
      << "no display known: centred as SDL places it";
}

}  // namespace
}  // namespace briskal
