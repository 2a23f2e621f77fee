#include "platform/desktop_resources.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include "platform/render/sdl_handles.h"
#include "tests/support/file_contents.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using testing::LogCapture;
using testing::TempDirectory;
using testing::WriteFile;

class DesktopResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto images = dir.path() / "images";
    WriteFile(images / "panel.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="74" height="55"/>)");
    // The numbers stand in the order left, bottom, right, top. The second row has two of the four
    // and must be reported without spoiling the row before it.
    WriteFile(images / "slices.txt",
              "# name left bottom right top\npanel 10 12 14 16\nbroken 1 2\n");
    const SurfacePtr png(SDL_CreateRGBSurfaceWithFormat(0, 30, 20, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_EQ(IMG_SavePNG(png.get(), (images / "photo.png").string().c_str()), 0);
    WriteFile(images / "corrupt.png", "not a picture");
    // A size in a unit not read: never decoded to learn it, which would
    // rasterise it at its full 378000 pixels a side.
    WriteFile(images / "far.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000mm" height="100000mm"/>)");
    // This lies beside the images folder, so "Images/../secret" leads to a real file and its null
    // result cannot come from the file being absent.
    WriteFile(dir.path() / "secret.svg", R"(<svg width="1" height="1"/>)");
  }

  TempDirectory dir;
};

TEST_F(DesktopResourcesTest, PicturesTakeTheirSizeFromTheFileAndBordersFromTheSliceTable) {
  LogCapture log;
  DesktopResources resources(dir.path());
  const SpritePtr panel = resources.LoadSprite("Images/panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->nativeSize, (Vec2{74, 55}));
  EXPECT_EQ(panel->border, (SliceBorder{10, 12, 14, 16}));
  EXPECT_EQ(resources.PictureFile(*panel), dir.path() / "images" / "panel.svg");
  EXPECT_EQ(resources.LoadSprite("Images/panel"), panel);  // loaded once

  const SpritePtr photo = resources.LoadSprite("Images/photo");
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->nativeSize, (Vec2{30, 20}));
  EXPECT_TRUE(photo->border.empty());
  ASSERT_EQ(log.errors().size(), 1u);  // the malformed slice line
}

TEST_F(DesktopResourcesTest, MissingBrokenAndOutsidePicturesAreNullAndLoggedOnce) {
  DesktopResources resources(dir.path());
  // Started after the resources are built, so an error raised during construction stays out of the
  // count.
  LogCapture log;
  for (const char* path : {"Images/nothing", "Images/corrupt", "Images/far", "Images/../secret",
                           "Images/", "secret", "Images//panel"}) {
    EXPECT_FALSE(resources.LoadSprite(path)) << path;
    EXPECT_FALSE(resources.LoadSprite(path)) << path;
  }
  // Seven paths asked for twice make fourteen null lookups but seven errors, so a failure has to
  // be remembered for each path.
  EXPECT_EQ(log.errors().size(), 7u);
}

TEST_F(DesktopResourcesTest, FontPathsMapToTheBuildsFontsAndAnUnknownOneIsLoggedOnce) {
  DesktopResources resources(dir.path());
  const DesktopFonts fonts = DesktopFonts::BuiltIn();
  const auto caption = resources.FindFont("Fonts/Rambla-Bold");
  ASSERT_TRUE(caption);
  EXPECT_EQ(caption->regular, fonts.caption);
  EXPECT_EQ(caption->italic, fonts.captionItalic);
  const auto digits = resources.FindFont("Fonts/Digital-7MonoA");
  ASSERT_TRUE(digits);
  EXPECT_EQ(digits->regular, fonts.digits);
  EXPECT_FALSE(digits->italic);
  // Equal paths would not show that the fonts exist, so the files are looked up on disk too.
  for (const auto& file : {fonts.caption, fonts.digits, fonts.fallback})
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;

  LogCapture log;
  EXPECT_FALSE(resources.FindFont("Fonts/Missing"));
  EXPECT_FALSE(resources.FindFont("Fonts/Missing"));
  EXPECT_EQ(log.errors().size(), 1u);
}

// The game in its build folder reads the source tree's pictures and the build's
// sounds; anywhere else, its prefix's share/briskal-slots.
TEST(GameData, FoundBesideTheExecutable) {
  TempDirectory prefix;
  std::filesystem::create_directories(prefix.path() / "bin");
  const std::filesystem::path build = BRISKAL_GAME_BUILD_DIR;
  const std::filesystem::path share = prefix.path() / "share" / "briskal-slots";
  struct Case {
    std::filesystem::path folder;
    std::filesystem::path assets;
    std::filesystem::path sounds;
  };
  const Case cases[] = {
      {build, DesktopResources::DefaultAssetsDir(), BRISKAL_SOUND_DIR},
      {build.string() + "/", DesktopResources::DefaultAssetsDir(), BRISKAL_SOUND_DIR},
      {prefix.path() / "bin", share, share / "sounds"},
      {prefix.path() / "bin/", share, share / "sounds"},
      // Installed into a prefix that does not exist (yet): still its own share.
      {"/nowhere/bin", "/nowhere/share/briskal-slots", "/nowhere/share/briskal-slots/sounds"},
  };
  for (const Case& c : cases) {
    const GameData data = GameData::ForExecutableIn(c.folder);
    EXPECT_EQ(data.assets, c.assets) << c.folder;
    EXPECT_EQ(data.sounds, c.sounds) << c.folder;
  }
}

}  // namespace
}  // namespace briskal
