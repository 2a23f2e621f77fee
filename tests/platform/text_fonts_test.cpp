// The build's fonts as the labels use them: coverage and best fit measured
// with the real faces.
#include <gtest/gtest.h>

#include "engine/ui/text_layout.h"
#include "platform/desktop_resources.h"
#include "platform/render/font_cache.h"

namespace briskal {
namespace {

// Declaration order matters: ttf is built first and destroyed last, so it outlives the cache, and
// fonts must exist before the label fonts made from it.
class TextFontsTest : public ::testing::Test {
 protected:
  TtfSession ttf;
  FontCache cache;
  DesktopFonts fonts = DesktopFonts::BuiltIn();
  LabelFonts digits{{fonts.digits, std::nullopt, {}}, fonts.fallback};
  LabelFonts caption{{fonts.caption, fonts.captionItalic, {}}, fonts.fallback};
};

TEST_F(TextFontsTest, DigitCommasAndTheStarComeFromTheFallbackWhereTheFontLacksThem) {
  ASSERT_TRUE(ttf.ok());
  SdlFontMetrics digitMetrics(cache, digits, 1);
  SdlFontMetrics captionMetrics(cache, caption, 1);
  EXPECT_TRUE(digitMetrics.MainHasGlyph('8'));
  // The star of the pay table: from the caption font or else from the fallback.
  const TextLayout star =
      LayoutText({{"\u2605", {}}}, {.box = {100, 100}, .fontSize = 25}, captionMetrics);
  ASSERT_EQ(star.pieces.size(), 1u);
  EXPECT_GT(star.pieces[0].width, 0);

  TextLayoutRequest request;
  request.box = {400, 100};
  request.fontSize = 45;
  // The comma forms a piece of its own between "1" and "250", whichever font supplies it.
  const TextLayout layout = LayoutText({{"1,250", {}}}, request, digitMetrics);
  ASSERT_EQ(layout.pieces.size(), 3u);
  EXPECT_EQ(layout.pieces[1].text, ",");
  // Both outcomes are accepted, because the digit font may or may not have a comma; the face only
  // has to agree with what the metrics report.
  EXPECT_EQ(layout.pieces[1].style.face,
            digitMetrics.MainHasGlyph(',') ? FontFace::kMain : FontFace::kFallback);
  EXPECT_GT(layout.pieces[1].width, 0);
}

TEST_F(TextFontsTest, TheMachinesGhostDigitsFillTheirBoxesAtFullSize) {
  DesktopResources resources(DesktopResources::DefaultAssetsDir());
  const LabelFonts machine{*resources.FindFont("Fonts/Digital-7MonoA"), fonts.fallback};
  TextLayoutRequest request;
  // The starting size is also the upper limit of best fit, so a result of 45 means that the text
  // was not shrunk.
  request.fontSize = request.bestFitMaxSize = 45;
  request.bestFit = true;
  struct Box {
    const char* ghost;
    float width;
    float filled;  // at least this share of the width, so lit digits line up with the ghosts
  };
  for (const Box& box :
       {Box{"8", 40, 0.4f}, Box{"8,888", 100, 0.9f}, Box{"888,888,888", 210, 0.95f}}) {
    request.box = {box.width, 100};
    SdlFontMetrics metrics(cache, machine, 1);
    const TextLayout layout = LayoutText({{box.ghost, {}}}, request, metrics);
    EXPECT_EQ(layout.fontSize, 45) << box.ghost;
    // For "8,888" in a box 100 wide, the text must be wider than 90; for the longest one, wider
    // than 199.5 of 210.
    EXPECT_GT(layout.extent.x, box.width * box.filled) << box.ghost;
  }
}

TEST_F(TextFontsTest, BestFitOfTheDigitBoxes) {
  TextLayoutRequest request;
  request.box = {40, 100};
  request.fontSize = request.bestFitMaxSize = 45;
  request.bestFit = true;
  request.alignment = TextAnchor::kMiddleCenter;
  // The box and the limits stay the same at each scale, so sizes and extents are in layout units,
  // not scaled pixels.
  for (float scale : {1.0f, 0.8f, 2.0f}) {
    SdlFontMetrics metrics(cache, digits, scale);
    EXPECT_EQ(LayoutText({{"8", {}}}, request, metrics).fontSize, 45) << scale;
    // Three digits are too wide at 45, so the size must drop, yet not below bestFitMinSize, and
    // the result must fit the width of 40.
    const TextLayout shrunk = LayoutText({{"888", {}}}, request, metrics);
    EXPECT_LT(shrunk.fontSize, 45);
    EXPECT_GE(shrunk.fontSize, request.bestFitMinSize);
    EXPECT_TRUE(shrunk.fits);
    EXPECT_LE(shrunk.extent.x, 40);
  }
}

}  // namespace
}  // namespace briskal
