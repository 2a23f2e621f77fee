/*
 * Draws scenes into an offscreen renderer and reads the pixels back. The fixture's helpers place
 * objects, mostly under bg, shot.Render paints the scene, and a test then samples single points or
 * counts pixels that pass a condition. Canvas positions start in the middle with y upwards, while
 * output pixels count from the top-left corner down. Later tests change the scene between frames
 * of one renderer and compare it with a fresh renderer, which has no earlier frame and so paints
 * everything.
 */
#include "platform/render/scene_renderer.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/outline.h"
#include "engine/ui/pointer_input.h"
#include "engine/ui/text.h"
#include "platform/desktop_resources.h"
#include "platform/render/headless_renderer.h"
#include "tests/platform/render_test_assets.h"
#include "tests/support/file_contents.h"
#include "tests/support/log_capture.h"
#include "tests/support/render_difference.h"

namespace briskal {
namespace {

using testing::LargestDifference;
using testing::LogCapture;

// The background of many tests: a colour of 0.2 is 0.2 x 255 = 51.
constexpr Rgba8 kGrey{51, 51, 51, 255};
constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Rgba8 kYellow{255, 255, 0, 255}, kWhite{255, 255, 255, 255};
constexpr Rgba8 kMagenta{255, 0, 255, 255}, kCyan{0, 255, 255, 255}, kBlack{0, 0, 0, 255};

// Alpha is not compared. The tolerance leaves room for filtering and rounding, while the named
// test colours lie much further apart.
bool Near(Rgba8 a, Rgba8 b, int tolerance = 12) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

std::string Show(Rgba8 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Uses whatever is called shot where it is written. The do-while makes it one statement, so it can
// follow a for without braces. A position such as Vec2{1, 2} needs parentheses around it, or its
// comma would split the macro's arguments.
#define EXPECT_PIXEL(canvas, expected)                                                         \
  do {                                                                                         \
    const Rgba8 seen = shot.PixelAt(canvas);                                                   \
    EXPECT_TRUE(Near(seen, expected)) << "at (" << (canvas).x << "," << (canvas).y << ") saw " \
                                      << Show(seen) << " expected " << Show(expected);         \
  } while (false)

class SceneRendererTest : public ::testing::Test {
 protected:
  GameObject& Place(const char* name, GameObject* parent, Vec2 at, Vec2 size) {
    GameObject& o = scene.CreateObject(name, parent);
    o.localPosition = {at.x, at.y, 0};
    o.size = size;
    return o;
  }
  // Without a parent the picture goes under bg, and its position is relative to the parent it
  // gets.
  Image& Picture(const char* name, const char* path, Vec2 at, Vec2 size,
                 ImageType type = ImageType::kSimple, GameObject* parent = nullptr) {
    Image& image = Place(name, parent ? parent : bg, at, size).AddComponent<Image>();
    image.sprite = resources.LoadSprite(path);
    image.type = type;
    return image;
  }
  // With no sprite, the image is a plain rectangle in its colour.
  Image& Plain(const char* name, Color color, Vec2 at, Vec2 size, GameObject* parent = nullptr) {
    Image& image = Place(name, parent ? parent : bg, at, size).AddComponent<Image>();
    image.color = color;
    return image;
  }
  Text& Label(const char* name, const char* font, const char* content, int size, Vec2 at,
              Vec2 box) {
    Text& text = Place(name, bg, at, box).AddComponent<Text>();
    text.font = font;
    text.text = content;
    // Best fit gets the same size as its upper bound, so a test that turns it on can see the text
    // shrink but not grow.
    text.fontSize = text.bestFitMaxSize = size;
    text.alignment = TextAnchor::kMiddleCenter;
    return text;
  }
  // Counts the pixels of a canvas rectangle that pass a test.
  int Count(Vec2 centre, Vec2 size, const std::function<bool(Rgba8)>& test) const {
    // Canvas y points up and pixel y down, so the top-left corner adds half the height and the
    // bottom-right takes it away. The far edges are left out, so rectangles side by side share no
    // pixel.
    const Vec2 a = shot.PixelOf({centre.x - size.x / 2, centre.y + size.y / 2});
    const Vec2 b = shot.PixelOf({centre.x + size.x / 2, centre.y - size.y / 2});
    int n = 0;
    for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
      for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
        n += test(shot.Pixel(x, y));
    return n;
  }

  // The order matters: the pictures are on disk before resources is made over them, scene exists
  // before bg is created in it, and shot uses resources.
  RenderTestAssets assets;
  DesktopResources resources{assets.path()};
  Scene scene;
  GameObject* bg = &scene.CreateObject("BG");
  HeadlessRenderer shot{resources};
};

TEST_F(SceneRendererTest, ImageTypesDrawWhereTheyShould) {
  bg->size = {640, 1136};
  bg->AddComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
  Picture("Simple", "Images/quads", {-200, 400}, {80, 80});
  Picture("Sliced", "Images/frame", {0, 400}, {200, 60}, ImageType::kSliced);
  Picture("Tiled", "Images/tile", {200, 400}, {100, 40}, ImageType::kTiled);
  Picture("Turned", "Images/quads", {-200, 250}, {80, 80}).gameObject().localRotation = 90;
  // The type stays kSimple, yet the fill amount cuts the picture. It spans x from -50 to 50, so
  // half of it ends at 0: -25 is painted and 25 shows the background.
  Picture("Filled", "Images/white", {0, 250}, {100, 20}).fillAmount = 0.5f;
  shot.Render(scene);

  // Simple: stretched, the picture's top-left at the top-left.
  EXPECT_PIXEL((Vec2{-220, 420}), kRed);
  EXPECT_PIXEL((Vec2{-180, 420}), kGreen);
  EXPECT_PIXEL((Vec2{-220, 380}), kBlue);
  EXPECT_PIXEL((Vec2{-180, 380}), kYellow);
  // Sliced: the border keeps its 10 units; stretched it would be 66 wide.
  EXPECT_PIXEL((Vec2{-95, 400}), kRed);
  // The panel spans x from -100 to 100, so its 10 unit borders end at -90 and 90, between the
  // points sampled on either side.
  EXPECT_PIXEL((Vec2{-85, 400}), kBlue);
  EXPECT_PIXEL((Vec2{85, 400}), kBlue);
  EXPECT_PIXEL((Vec2{95, 400}), kRed);
  // The top edge is at y = 430, so 425 lies in the upper border.
  EXPECT_PIXEL((Vec2{0, 425}), kRed);
  // Tiled: white and magenta every 10 units from the left edge.
  for (float x : {155.0f, 175.0f, 195.0f, 215.0f, 235.0f}) EXPECT_PIXEL((Vec2{x, 400}), kWhite);
  // The panel starts at x = 150 and the tile is 20 wide, so each magenta sample is 10 past a white
  // one. Five tiles fill the 100 units.
  for (float x : {165.0f, 185.0f, 205.0f, 225.0f, 245.0f}) EXPECT_PIXEL((Vec2{x, 400}), kMagenta);
  // Turned a quarter counter-clockwise: the red top-left is now bottom-left.
  EXPECT_PIXEL((Vec2{-220, 230}), kRed);
  EXPECT_PIXEL((Vec2{-220, 270}), kGreen);
  // Half filled from the left.
  EXPECT_PIXEL((Vec2{-25, 250}), kWhite);
  EXPECT_PIXEL((Vec2{25, 250}), kGrey);
}

TEST_F(SceneRendererTest, LabelsFitTheirBoxesShowTagsTheStarAndOutlines) {
  bg->size = {640, 1136};
  bg->AddComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
  // Eight digits at size 45 are far wider than this 100 unit box, so best fit has to shrink them.
  Text& fitted = Label("Fitted", "Fonts/Digital-7MonoA", "88888888", 45, {-200, 100}, {100, 50});
  fitted.bestFit = true;
  Label("Star", "Fonts/Digital-7MonoA", "<color=#00ff00>\xE2\x98\x85</color>", 60, {0, 100},
        {80, 80});
  Label("Tags", "Fonts/Rambla-Bold", "A<color=#ff0000>B</color>", 40, {200, 100}, {100, 60});
  Label("Outlined", "Fonts/Rambla-Bold", "O", 60, {-200, -100}, {100, 100})
      .gameObject()
      .AddComponent<Outline>()
      .effectColor = {0, 0, 0, 1};
  Label("Plain", "Fonts/Rambla-Bold", "O", 60, {0, -100}, {100, 100});
  shot.Render(scene);

  // The label's white passes, while the background's 51 fails in every channel.
  const auto ink = [](Rgba8 c) { return c.r > 150 && c.g > 150 && c.b > 150; };
  // Best fit: the eight digits lie inside their box, where at 45 they would spill far out.
  EXPECT_GT(Count({-200, 100}, {100, 50}, ink), 200);
  // The box ends at x = -150 and this strip runs from -149 to -101, so any digit that spills to
  // the right is counted. The next line does the same on the left.
  EXPECT_EQ(Count({-125, 100}, {48, 60}, ink), 0);
  EXPECT_EQ(Count({-275, 100}, {48, 60}, ink), 0);

  // The digit font lacks the star: the fallback draws it, solid in its middle.
  const auto green = [](Rgba8 c) { return c.g > 150 && c.r < 100; };
  // Started the wrong way round, so if no green pixel is found the widths are negative and the
  // ASSERTs below fail.
  int minX = 1 << 20, maxX = -1, minY = 1 << 20, maxY = -1;
  // The label's 80 unit box in pixels: x = 320 and y = 568 - 100 = 468, each 40 either way.
  for (int y = 428; y < 508; ++y)
    for (int x = 280; x < 360; ++x)
      if (green(shot.Pixel(x, y))) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
  ASSERT_GT(maxX - minX, 15);
  ASSERT_GT(maxY - minY, 15);
  // A hollow box drawn for a missing glyph would have a wide enough outline but no green in its
  // middle.
  EXPECT_TRUE(green(shot.Pixel((minX + maxX) / 2, (minY + maxY) / 2)));

  // Colour tag: the B alone is red.
  const auto red = [](Rgba8 c) { return c.r > 150 && c.g < 80 && c.b < 80; };
  // The box is read in halves that meet at x = 200, the A to the left and the B to the right.
  EXPECT_EQ(Count({175, 100}, {50, 60}, red), 0);
  EXPECT_GT(Count({225, 100}, {50, 60}, red), 50);
  EXPECT_GT(Count({175, 100}, {50, 60}, ink), 50);

  // Outline: black around the glyph, which the plain label never has.
  const auto dark = [](Rgba8 c) { return c.r < 25 && c.g < 25 && c.b < 25; };
  EXPECT_GT(Count({-200, -100}, {100, 100}, dark), 50);
  EXPECT_EQ(Count({0, -100}, {100, 100}, dark), 0);
}

TEST_F(SceneRendererTest, MaskClipsChildrenAndPressedButtonDarkens) {
  bg->size = {640, 1136};
  bg->AddComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
  Image& panel = Plain("Panel", {0, 0, 0.5f, 1}, {0, -100}, {100, 100});
  panel.gameObject().AddComponent<Mask>();
  // The strip is 300 wide in a panel that spans x from -50 to 50, so unclipped it would cover the
  // points at -100 and 100 that must stay grey.
  Plain("Strip", {1, 0, 0, 1}, {0, 0}, {300, 40}, &panel.gameObject());
  // The first letter chooses the place: Held sits at y = -100, where the pointer goes down, and
  // Idle well below it.
  for (const char* name : {"Held", "Idle"}) {
    Image& image =
        Picture(name, "Images/white", {200, name[0] == 'H' ? -100.0f : -250.0f}, {80, 80});
    image.gameObject().AddComponent<Button>().targetGraphic = &image;
  }
  scene.Step(1.0f / 60);
  PointerInput input(scene);
  input.Down({200, -100});
  shot.Render(scene);

  EXPECT_PIXEL((Vec2{0, -100}), kRed);
  // Above the strip, which ends at y = -80, the panel itself must still show: its blue of 0.5 is
  // 128.
  EXPECT_PIXEL((Vec2{0, -70}), (Rgba8{0, 0, 128, 255}));
  EXPECT_PIXEL((Vec2{100, -100}), kGrey);
  EXPECT_PIXEL((Vec2{-100, -100}), kGrey);
  // The white picture darkened by the pressed tint, about 0.78 x 255 = 199.
  EXPECT_PIXEL((Vec2{200, -100}), (Rgba8{199, 199, 199, 255}));
  EXPECT_PIXEL((Vec2{200, -250}), kWhite);
  // Letting go must bring the colour back at the next frame, with no scene step in between.
  input.Up({200, -100});
  shot.Render(scene);
  EXPECT_PIXEL((Vec2{200, -100}), kWhite);
}

TEST_F(SceneRendererTest, MissingPictureIsAPlainRectangleAndMissingFontFallsBack) {
  // Made before the pictures are loaded, so an error logged while loading counts as well.
  LogCapture log;
  Picture("Missing", "Images/nothing", {-200, 0}, {60, 60}).color = {0, 1, 1, 1};
  Image& gone = Plain("Gone", {1, 0, 1, 1}, {0, 0}, {60, 60});
  // This sprite is built by hand with the name of a picture that is not there, so the failure is
  // met while drawing and not in LoadSprite.
  gone.sprite = std::make_shared<const Sprite>(Sprite{"Images/gone", {60, 60}, {}, nullptr});
  Label("NoFont", "Fonts/Nope", "W", 40, {200, 0}, {80, 80}).color = {1, 1, 1, 1};
  shot.Render(scene);
  shot.Render(scene);

  EXPECT_PIXEL((Vec2{-200, 0}), kCyan);
  EXPECT_PIXEL((Vec2{0, 0}), kMagenta);
  EXPECT_GT(Count({200, 0}, {80, 80}, [](Rgba8 c) { return c.r > 150; }), 50);
  // One for the picture that did not load, one for the sprite without a file and one for the font.
  EXPECT_EQ(log.errors().size(), 3u);  // each once, though drawn twice
}

TEST_F(SceneRendererTest, TurnedElementsDrawWhole) {
  bg->size = {640, 1136};
  bg->AddComponent<Image>().color = {0.2f, 0.2f, 0.2f, 1};
  // Far wider than one SDL triangle may span; the rest draws over it.
  Plain("Far", {1, 1, 0, 1}, {0, -300}, {1e8f, 1e8f}).gameObject().localRotation = 45;
  // Points 60 units out lie inside a 200 unit square however it is turned, since its nearest edge
  // is 100 from the centre.
  Plain("Plain", {0, 1, 0, 1}, {-150, 300}, {200, 200}).gameObject().localRotation = 45;
  Picture("Pictured", "Images/white", {150, 300}, {200, 200}).gameObject().localRotation = 30;
  Picture("Quads", "Images/quads", {0, 0}, {200, 200}).gameObject().localRotation = 90;
  shot.Render(scene);
  // Every quarter of each, not only some: the point 60 units out towards each side.
  for (const Vec2 d : {Vec2{60, 0}, Vec2{-60, 0}, Vec2{0, 60}, Vec2{0, -60}}) {
    EXPECT_PIXEL((Vec2{-150 + d.x, 300 + d.y}), kGreen);
    EXPECT_PIXEL((Vec2{150 + d.x, 300 + d.y}), kWhite);
    // These points lie below the other three elements, so only the far one can colour them.
    EXPECT_PIXEL((Vec2{d.x, -300 + d.y}), kYellow);
  }
  // A quarter turn counter-clockwise: red top-left goes to bottom-left, and so on.
  EXPECT_PIXEL((Vec2{-50, -50}), kRed);
  // The green top-right quarter comes to the top-left.
  EXPECT_PIXEL((Vec2{-50, 50}), kGreen);
  EXPECT_PIXEL((Vec2{50, -50}), kBlue);
  EXPECT_PIXEL((Vec2{50, 50}), kYellow);
}

TEST_F(SceneRendererTest, ElementsFarBeyondTheOutputStillPaintIt) {
  // Pixel positions far out of int range.
  Plain("Huge", {1, 0, 0, 1}, {0, 0}, {1e10f, 1e10f});
  Plain("Masked", {0, 0, 1, 1}, {0, 300}, {1e12f, 100}).gameObject().AddComponent<Mask>();
  // Endless in both directions but a child of the mask, so only the strip from y = 250 to 350 may
  // turn green.
  Plain("Inside", {0, 1, 0, 1}, {0, 0}, {1e12f, 1e12f}, scene.Find("Masked"));
  shot.Render(scene);
  // Two opposite corners outside the strip show that the red covers the whole output and that the
  // mask holds.
  EXPECT_PIXEL((Vec2{-300, -500}), kRed);
  EXPECT_PIXEL((Vec2{300, 500}), kRed);
  EXPECT_PIXEL((Vec2{-300, 300}), kGreen);
  EXPECT_PIXEL((Vec2{300, 300}), kGreen);
}

TEST_F(SceneRendererTest, PicturesFarLargerThanTheOutputAreDrawnScaledDownAndCut) {
  // Samples one point in each quarter, the given distance from where the four meet, so a picture
  // cut or scaled wrongly shows the wrong colour at one of them.
  const auto quarters = [&](Vec2 centre, float apart) {
    shot.renderer().Invalidate();
    shot.Render(scene);
    EXPECT_PIXEL((Vec2{centre.x - apart, centre.y + apart}), kRed);
    EXPECT_PIXEL((Vec2{centre.x + apart, centre.y + apart}), kGreen);
    EXPECT_PIXEL((Vec2{centre.x - apart, centre.y - apart}), kBlue);
    EXPECT_PIXEL((Vec2{centre.x + apart, centre.y - apart}), kYellow);
  };
  // A small picture stretched far past the output: what shows is the middle
  // of its green quarter, each texel wider than the output.
  Image& stretched = Picture("Stretched", "Images/quads", {-250000, -250000}, {1e6f, 1e6f});
  // It spans -750000 to 250000 on both axes, so its green quarter runs from -250000 to 250000
  // around the canvas centre. A texel is 1000000 / 40 = 25000 units.
  shot.Render(scene);
  EXPECT_EQ(Count({0, 0}, {640, 1136}, [](Rgba8 c) { return Near(c, kGreen); }), 640 * 1136);
  // Switched off so that the next picture is judged alone.
  stretched.gameObject().SetActive(false);

  // Cut along texels: the quarters meet where they should, a texel is 50 units.
  Image& cut = Picture("Cut", "Images/quads", {30, -20}, {2000, 2000});
  // The distance of 40 is less than one texel of 50, so a cut that is a whole texel out would be
  // noticed.
  quarters({30, -20}, 40);
  cut.gameObject().SetActive(false);

  // The four quarters, declared 100000 units on a side and drawn so.
  testing::WriteFile(
      assets.path() / "images" / "huge.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="100000" height="100000" viewBox="0 0 2 2">)"
      R"(<rect width="1" height="1" fill="#ff0000"/><rect x="1" width="1" height="1" fill="#00ff00"/>)"
      R"(<rect y="1" width="1" height="1" fill="#0000ff"/>)"
      R"(<rect x="1" y="1" width="1" height="1" fill="#ffff00"/></svg>)");
  // Placed without a size; SetNativeSize takes the one the file declares, as the next check
  // confirms.
  Picture("Huge", "Images/huge", {0, 0}, {}).SetNativeSize();
  EXPECT_EQ(scene.Find("Huge")->size, (Vec2{100000, 100000}));
  quarters({0, 0}, 150);
}

TEST_F(SceneRendererTest, DecodedPicturesPastTheLimitFallBackToPlainRectanglesLoggedOnce) {
  // One pixel wider than the limit, and a single row high to keep it small.
  const SurfacePtr wide(SDL_CreateRGBSurfaceWithFormat(0, 4097, 1, 32, SDL_PIXELFORMAT_RGBA32));
  ASSERT_EQ(IMG_SavePNG(wide.get(), (assets.path() / "images" / "wide.png").string().c_str()), 0);
  // Made before LoadSprite runs, so an error from any stage is counted.
  LogCapture log;
  Picture("Wide", "Images/wide", {-200, 0}, {60, 60}).color = {0, 1, 1, 1};
  Image& made = Plain("Made", {1, 0, 1, 1}, {0, 0}, {60, 60});
  // Pixels held in memory, with no file behind them. The buffer has the right length, so the width
  // alone is at fault.
  auto pixels =
      std::make_shared<PixelData>(PixelData{4097, 1, std::vector<std::uint8_t>(4097 * 4)});
  made.sprite = std::make_shared<const Sprite>(Sprite{"", {60, 60}, {}, std::move(pixels)});
  shot.Render(scene);
  shot.Render(scene);

  EXPECT_PIXEL((Vec2{-200, 0}), kCyan);
  EXPECT_PIXEL((Vec2{0, 0}), kMagenta);
  ASSERT_EQ(log.errors().size(), 2u);  // each once, though drawn twice
  // Both ways in, from a file and from memory, must give the same reason with the real size in it.
  for (const std::string& line : log.errors())
    EXPECT_NE(line.find("4097 x 1 pixels, past the limit of 4096"), std::string::npos) << line;
}

TEST_F(SceneRendererTest, CanvasKeepsItsProportionsWithBlackBarsBeside) {
  bg->size = {640, 1136};
  bg->AddComponent<Image>().color = {1, 1, 1, 1};
  // The height fits at scale 1, which leaves (1000 - 640) / 2 = 180 pixels on each side; x = 90
  // and x = 910 are the middles of the two bars.
  HeadlessRenderer wide(resources, 1000, 1136);
  wide.Render(scene);
  EXPECT_EQ(wide.Pixel(90, 500), kBlack);
  EXPECT_EQ(wide.Pixel(910, 500), kBlack);
  EXPECT_EQ(wide.Pixel(500, 500), kWhite);
  // Here the width decides: 320 / 640 = 0.5 makes the canvas 568 high, with 284 black rows above
  // and below. Row 100 lies in the upper bar and row 568 in the middle.
  HeadlessRenderer small(resources, 320, 1136);
  small.Render(scene);
  EXPECT_FLOAT_EQ(small.renderer().view().scale, 0.5f);
  EXPECT_EQ(small.Pixel(160, 100), kBlack);
  EXPECT_EQ(small.Pixel(160, 568), kWhite);
}

TEST_F(SceneRendererTest, LabelsAreRebuiltOnlyWhenTheirShapeChanges) {
  Text& a = Label("A", "Fonts/Rambla-Bold", "CREDITS", 25, {0, 0}, {200, 100});
  Label("B", "Fonts/Digital-7MonoA", "1,234", 45, {0, -200}, {200, 100});
  shot.Render(scene);
  const auto builds = [&] { return shot.renderer().labelBuilds(); };
  // One build for each of the two labels.
  EXPECT_EQ(builds(), 2);
  for (int i = 0; i < 3; ++i) shot.Render(scene);
  // Colour and position do not alter the shape of the text, so neither may cost a new build.
  a.color = {1, 0, 0, 0.5f};
  a.gameObject().localPosition.x = 30;
  shot.Render(scene);
  EXPECT_EQ(builds(), 2);
  a.text = "WIN";
  shot.Render(scene);
  EXPECT_EQ(builds(), 3);
  // A box 100 wide and not 200 can lay the same text out differently, so a new size does count.
  a.gameObject().size = {100, 100};
  shot.Render(scene);
  EXPECT_EQ(builds(), 4);
}

TEST_F(SceneRendererTest, RepaintingOnlyTheChangesLooksLikePaintingAll) {
  bg->size = {640, 1136};
  Image& pattern = bg->AddComponent<Image>();
  pattern.sprite = resources.LoadSprite("Images/tile");
  pattern.type = ImageType::kTiled;
  Image& mover = Picture("Mover", "Images/quads", {-100, 0}, {80, 80});
  // Half transparent, so an area repainted without first restoring what lies beneath would come
  // out too strong.
  Image& fader = Plain("Fader", {0, 0, 1, 0.5f}, {100, 0}, {200, 200});
  Image& hidden = Picture("Hidden", "Images/frame", {0, -300}, {90, 90}, ImageType::kSliced);
  Text& label = Label("Label", "Fonts/Rambla-Bold", "300", 40, {0, 300}, {200, 60});
  Image& panel = Plain("Panel", {1, 1, 1, 1}, {0, -150}, {100, 100});
  panel.gameObject().AddComponent<Mask>();
  Image& inside =
      Picture("Inside", "Images/quads", {0, 0}, {200, 40}, ImageType::kSimple, &panel.gameObject());
  shot.Render(scene);
  EXPECT_TRUE(shot.renderer().Draw(scene).empty());  // nothing changed: nothing painted

  // Each change starts from the scene the ones before it left, so the order counts. Late is made a
  // child of mover, and destroying mover comes last because earlier steps use it.
  const auto changes = std::vector<std::function<void()>>{
      [&] { mover.gameObject().localPosition.x += 37; },
      [&] { fader.color.a = 0; },
      [&] { fader.color.a = 0.8f; },
      [&] { hidden.gameObject().SetActive(false); },
      [&] { label.text = "1,250"; },
      [&] { inside.gameObject().localPosition.y -= 30; },
      [&] { mover.gameObject().localRotation = 30; },
      [&] {
        Plain("Late", {1, 0, 0, 1}, {-200, 200}, {50, 50}, &mover.gameObject());
      },
      [&] { scene.DestroyImmediate(mover.gameObject()); },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    changes[i]();
    // Draw is called directly for the rectangles it repainted.
    const auto& painted = shot.renderer().Draw(scene);
    // SDL may hold drawing commands back in a batch, so they are flushed before the pixels are
    // read.
    SDL_RenderFlush(shot.sdl());
    EXPECT_FALSE(painted.empty()) << "change " << i;
    int area = 0;
    // Where rectangles overlap the area is counted twice, so the sum can be too large but never
    // too small.
    for (const SDL_Rect& r : painted) area += r.w * r.h;
    // Half of the output is 363520 pixels; a renderer that repainted everything for each change
    // would fail here.
    EXPECT_LT(area, 640 * 1136 / 2) << "change " << i;

    HeadlessRenderer fresh(resources);
    fresh.Render(scene);
    int differing = 0;
    for (int y = 0; y < 1136; ++y)
      for (int x = 0; x < 640; ++x) differing += !(shot.Pixel(x, y) == fresh.Pixel(x, y));
    // Not one pixel may differ, with no tolerance.
    EXPECT_EQ(differing, 0) << "change " << i;
  }
}

TEST_F(SceneRendererTest, AGlowFadingOverStillPicturesLooksAsWhenPaintedWhole) {
  bg->size = {640, 1136};
  Image& pattern = bg->AddComponent<Image>();
  pattern.sprite = resources.LoadSprite("Images/tile");
  pattern.type = ImageType::kTiled;
  Image& button = Picture("Button", "Images/quads", {0, 0}, {80, 80});
  Image& glow = Picture("Glow", "Images/frame", {0, 0}, {120, 120}, ImageType::kSliced);
  // Lies on top of the glow, which reaches 60 units out, and is half transparent, so it has to be
  // blended again over each new strength of the glow.
  Image& over = Plain("Over", {0, 1, 0, 0.5f}, {40, 40}, {30, 30});
  // Renders the next frame of the running renderer and the same scene in a fresh one. They may
  // differ by 2 levels, where blending in another order can round differently.
  const auto frame = [&](const char* what) {
    shot.Render(scene);
    HeadlessRenderer fresh(resources);
    fresh.Render(scene);
    EXPECT_LE(LargestDifference(shot, fresh), 2) << what;
  };
  shot.Render(scene);
  // With no earlier frame to compare against, the first one counts as motion.
  EXPECT_EQ(shot.renderer().lastChange(), FrameChange::kMotion) << "the first frame";
  shot.Render(scene);
  EXPECT_EQ(shot.renderer().lastChange(), FrameChange::kNone);

  // Up and down, as the glow pulses; with something drawn over it, unchanged.
  for (float alpha : {0.0f, 0.2f, 0.45f, 0.7f, 1.0f, 0.8f, 0.3f, 0.05f}) {
    // Each strength differs from the one before, so each frame has a change and it must be
    // recognised as a fade alone.
    glow.color.a = alpha;
    frame("fading");
    EXPECT_EQ(shot.renderer().lastChange(), FrameChange::kFade);
  }
  // What lies beneath the glow changes, so anything kept of the old ground must not be used again.
  button.color = {1, 0, 0, 1};  // beneath the glow
  frame("the ground changed");
  EXPECT_EQ(shot.renderer().lastChange(), FrameChange::kMotion) << "a tint is no fade";
  glow.color = {0, 0, 1, 0.6f};  // another colour, not only another strength
  frame("recoloured");
  glow.color.a = 0.9f;
  frame("fading again");
  // The glow itself stays as it is, but the element over it moves, and that rules out a fade.
  over.gameObject().localPosition.x = 45;
  frame("moved over it");
  EXPECT_EQ(shot.renderer().lastChange(), FrameChange::kMotion);
  // Place and strength change in the same frame, so the glow has to go from its old place and
  // appear in the new one at the new strength.
  glow.gameObject().localPosition.y = 10;
  glow.color.a = 0.4f;
  frame("the glow moved");
  // Kept just as the glow is out, it still comes back.
  for (float alpha : {0.5f, 0.0f, 0.3f, 0.7f}) {
    // The second value takes the glow away entirely, and the two after it must bring it back in
    // full.
    glow.color.a = alpha;
    frame("back from nothing");
  }
}

TEST_F(SceneRendererTest, AStretchedSliceCutByARepaintedAreaStillShowsThere) {
  bg->size = {640, 1136};
  // The frame's 10 middle texels stretch over 780 pixels of each side: 78 a texel.
  Picture("Panel", "Images/frame", {0, 0}, {300, 800}, ImageType::kSliced);
  // Centred on the panel's left edge, it covers x from -170 to -130 and with that the whole 10
  // unit border, whose texels are stretched upwards.
  Image& fader = Plain("Fader", {0, 1, 0, 0.5f}, {-150, -380}, {40, 40});
  shot.Render(scene);
  // Cut by the fader's area through the last few pixels of a texel, at each
  // end of it, and through the middle of one.
  for (float y : {-360.0f, -380.0f, -350.0f, 375.0f}) {
    // The stretched part runs from y = -390 to 390, so its lowest texel ends at -312. At -360 the
    // fader covers -380 to -340, within that texel; at -380 it reaches across the bottom border,
    // and at 375 across the top one.
    fader.gameObject().localPosition.y = y;
    for (float alpha : {0.3f, 0.6f}) {
      // The first strength arrives together with the move and the second with the fader at rest,
      // so the panel is cut in both kinds of frame.
      fader.color.a = alpha;
      shot.Render(scene);
      HeadlessRenderer fresh(resources);
      fresh.Render(scene);
      EXPECT_LE(LargestDifference(shot, fresh), 2) << "the fader at " << y;
    }
  }
}

}  // namespace
}  // namespace briskal
