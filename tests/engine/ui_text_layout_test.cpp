#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

namespace briskal {
namespace {

// A monospaced font: each glyph 0.8 of the size wide, lines 1.1 of the size
// tall; it lacks the star, which the fallback draws twice as wide.
class FakeMetrics : public FontMetrics {
 public:
  bool MainHasGlyph(char32_t c) override { return c != 0x2605; }
  float Advance(const GlyphStyle& style, std::string_view utf8) override {
    float glyphs = 0;
    for (unsigned char c : utf8) glyphs += (c & 0xC0) != 0x80;  // count code points
    return glyphs * style.size * (style.face == FontFace::kMain ? 0.8f : 1.6f);
  }
  LineMetrics Line(const GlyphStyle& style) override { return {style.size, style.size * 1.1f}; }
};

TextLayout Lay(std::string text, TextLayoutRequest request) {
  FakeMetrics metrics;
  return LayoutText(ParseRichText(text), request, metrics);
}

TextLayoutRequest Digits(Vec2 box) {
  TextLayoutRequest r;
  r.box = box;
  r.fontSize = 45;
  r.bestFit = true;
  r.bestFitMaxSize = 45;
  r.bestFitMinSize = 10;
  r.alignment = TextAnchor::kMiddleCenter;
  return r;
}

struct FitCase {
  const char* name;
  std::string text;
  TextLayoutRequest request;
  int size;
  bool fits;
};

class BestFitTable : public ::testing::TestWithParam<FitCase> {};

TEST_P(BestFitTable, PicksTheLargestSizeThatFits) {
  const TextLayout layout = Lay(GetParam().text, GetParam().request);
  EXPECT_EQ(layout.fontSize, GetParam().size);
  EXPECT_EQ(layout.fits, GetParam().fits);
}

TextLayoutRequest WithMax(TextLayoutRequest r, int max) {
  r.bestFitMaxSize = max;
  return r;
}
TextLayoutRequest NoFit(TextLayoutRequest r) {
  r.bestFit = false;
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, BestFitTable,
    ::testing::Values(
        // One digit, 36 wide at 45, fits the 40 x 100 box: no shrinking.
        FitCase{"SingleDigitKeepsItsSize", "8", Digits({40, 100}), 45, true},
        // Four digits need 3.2 * size <= 40.
        FitCase{"LongTextShrinks", "8888", Digits({40, 100}), 12, true},
        FitCase{"NeverBelowTheMinimum", "88888888", Digits({40, 100}), 10, false},
        // A maximum above the font size does not let a short text grow.
        FitCase{"NeverAboveTheFontSize", "8", WithMax(Digits({400, 400}), 100), 45, true},
        FitCase{"MaximumBelowTheFontSizeCaps", "8", WithMax(Digits({400, 400}), 30), 30, true},
        // On one line 4 * size <= 40 would give 10; two lines of 1.6 * size give 25.
        FitCase{"WrapsBeforeShrinking", "AA BB", Digits({40, 100}), 25, true},
        FitCase{"TooTallForOneLine", "8", Digits({100, 20}), 18, true},
        FitCase{"OffLeavesOverflow", "8888", NoFit(Digits({40, 100})), 45, false},
        FitCase{"FallbackGlyphsCountToo", "\xE2\x98\x85\xE2\x98\x85", Digits({64, 100}), 20, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, AlignsLinesInTheBox) {
  TextLayoutRequest r;
  r.box = {100, 50};
  r.fontSize = 10;  // "AB" is 16 wide, a line 11 tall with ascent 10
  struct Case {
    TextAnchor anchor;
    float x, baseline;
  };
  for (const Case& c :
       {Case{TextAnchor::kUpperLeft, 0, 10}, Case{TextAnchor::kMiddleCenter, 42, 29.5f},
        Case{TextAnchor::kLowerRight, 84, 49}}) {
    r.alignment = c.anchor;
    const TextLayout layout = Lay("AB", r);
    ASSERT_EQ(layout.pieces.size(), 1u);
    EXPECT_FLOAT_EQ(layout.pieces[0].x, c.x);
    EXPECT_FLOAT_EQ(layout.pieces[0].baseline, c.baseline);
  }
}

// The same glyphs as a fixed-cell face: each glyph one cell.
class CellMetrics : public FakeMetrics {
 public:
  float CellWidth(float size) override { return 0.8f * size; }
};

TEST(TextLayout, AFixedCellFaceAlignsWithinTheWholeCellsItsBoxHolds) {
  CellMetrics metrics;
  TextLayoutRequest r;
  r.fontSize = 10;  // cells 8 wide
  const auto x = [&](const char* text, Vec2 box, TextAnchor anchor) {
    r.box = box;
    r.alignment = anchor;
    const TextLayout layout = LayoutText(ParseRichText(text), r, metrics);
    return layout.pieces.empty() ? NAN : layout.pieces.front().x;
  };
  // A 42-unit box holds five cells, a unit to spare on each side: a right
  // aligned digit takes the last cell of a centred five.
  EXPECT_FLOAT_EQ(x("88888", {42, 20}, TextAnchor::kMiddleCenter), 1);
  EXPECT_FLOAT_EQ(x("8", {42, 20}, TextAnchor::kMiddleRight), 1 + 4 * 8);
  EXPECT_FLOAT_EQ(x("88", {42, 20}, TextAnchor::kUpperLeft), 1);
  EXPECT_FLOAT_EQ(x("8", {42, 20}, TextAnchor::kMiddleCenter), 17);  // centred as ever
  // A box narrower than a cell aligns to its own edges.
  EXPECT_FLOAT_EQ(x("8", {5, 20}, TextAnchor::kMiddleRight), -3);
}

TEST(TextLayout, WrapsAtSpacesDropsTheSpaceAndHonoursLineBreaksAndSpacing) {
  TextLayoutRequest r;
  r.box = {20, 100};
  r.fontSize = 10;
  r.lineSpacing = 2;
  const TextLayout layout = Lay("AB CD\nE", r);
  ASSERT_EQ(layout.pieces.size(), 3u);
  EXPECT_EQ(layout.pieces[0].text, "AB");
  EXPECT_EQ(layout.pieces[1].text, "CD");
  EXPECT_EQ(layout.pieces[2].text, "E");
  EXPECT_FLOAT_EQ(layout.pieces[1].x, 0);
  EXPECT_FLOAT_EQ(layout.pieces[1].baseline - layout.pieces[0].baseline, 22);
  EXPECT_FLOAT_EQ(layout.pieces[2].baseline - layout.pieces[1].baseline, 22);
  EXPECT_FLOAT_EQ(layout.extent.y, 22 + 22 + 11);
}

TEST(TextLayout, SplitsPiecesByStyleAndFaceAndScalesSizeTagsWithBestFit) {
  TextLayoutRequest r = Digits({1000, 100});
  const TextLayout plain = Lay("<color=#ff0000>1 \xE2\x98\x85</color> <size=90>x</size>", r);
  ASSERT_EQ(plain.pieces.size(), 4u);
  EXPECT_EQ(plain.pieces[0].text, "1 ");
  EXPECT_EQ(plain.pieces[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(plain.pieces[1].style.face, FontFace::kFallback);
  EXPECT_EQ(plain.pieces[2].text, " ");
  EXPECT_FALSE(plain.pieces[2].color);
  EXPECT_FLOAT_EQ(plain.pieces[3].style.size, 90);  // 99 tall: the box is 100

  r.box.y = 50;  // the size tag no longer fits: everything shrinks by one ratio
  const TextLayout fitted = Lay("a<size=90>x</size>", r);
  ASSERT_EQ(fitted.pieces.size(), 2u);
  EXPECT_TRUE(fitted.fits);
  EXPECT_NEAR(fitted.pieces[1].style.size / fitted.pieces[0].style.size, 2, 0.01);
}

TEST(TextLayout, MalformedUtf8IsDrawnAsTheReplacementCharacter) {
  TextLayoutRequest r;
  r.box = {1000, 100};
  for (const char* text : {"A\xFF"
                           "B",
                           "A\xE2\x98", "\xC3", "A\xF0\x9F\x98"}) {
    const TextLayout layout = Lay(text, r);
    ASSERT_FALSE(layout.pieces.empty()) << text;
    std::string shown;
    for (const auto& piece : layout.pieces) shown += piece.text;
    EXPECT_NE(shown.find("\xEF\xBF\xBD"), std::string::npos) << text;
    for (unsigned char c : shown) EXPECT_NE(c, 0xFF);
  }
}

TEST(TextLayout, EmptyTextFitsAndPlacesNothing) {
  const TextLayout layout = Lay("", Digits({40, 100}));
  EXPECT_TRUE(layout.fits);
  EXPECT_TRUE(layout.pieces.empty());
  EXPECT_EQ(layout.fontSize, 45);
}

}  // namespace
}  // namespace briskal
