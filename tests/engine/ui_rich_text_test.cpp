/*
 * Checks how tagged text is cut into spans, each a run of text with the style in force there. The
 * table compares the full span list for each input, so a wrong split fails as well as a wrong
 * style. Tags that are unknown, malformed or wrongly closed must stay in the text as typed.
 */
#include "engine/ui/rich_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace briskal {
namespace {

constexpr Color kRed{1, 0, 0, 1};

// The style helpers fill the fields in order: bold, italic, size, colour. Empty braces leave size
// or colour unset.
SpanStyle Bold() {
  return {true, false, {}, {}};
}
SpanStyle Italic() {
  return {false, true, {}, {}};
}
SpanStyle Sized(float size) {
  return {false, false, size, {}};
}
SpanStyle Coloured(Color c) {
  return {false, false, {}, c};
}

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<TextSpan> spans;
};

class RichTextTable : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RichTextTable, Parses) {
  EXPECT_EQ(ParseRichText(GetParam().text), GetParam().spans);
}

// A closing tag counts only for the innermost open one. In "<b><i>x</b>" that is the italic, so
// "</b>" stays as text and the span keeps both styles.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTable,
    ::testing::Values(
        ParseCase{"Plain", "CREDITS", {{"CREDITS", {}}}}, ParseCase{"Empty", "", {}},
        ParseCase{"ItalicTail", "CREDITS<i>!</i>", {{"CREDITS", {}}, {"!", Italic()}}},
        ParseCase{"Bold", "a<b>b</b>c", {{"a", {}}, {"b", Bold()}, {"c", {}}}},
        ParseCase{"Size", "<size=30>big</size>", {{"big", Sized(30)}}},
        ParseCase{"ColourRgb", "<color=#ff0000>red</color>", {{"red", Coloured(kRed)}}},
        ParseCase{
            "ColourRgba", "<color=#FF000080>x</color>", {{"x", Coloured({1, 0, 0, 128 / 255.0f})}}},
        ParseCase{
            "Nested", "<b>a<i>b</i></b>", {{"a", Bold()}, {"b", SpanStyle{true, true, {}, {}}}}},
        ParseCase{"LeftOpenRunsToTheEnd", "<b>bold", {{"bold", Bold()}}},
        ParseCase{"StrayClosingIsText", "a</b>c", {{"a</b>c", {}}}},
        ParseCase{
            "CrossedClosingIsText", "<b><i>x</b>", {{"x</b>", SpanStyle{true, true, {}, {}}}}},
        ParseCase{"UnknownTagIsText", "<u>x</u>", {{"<u>x</u>", {}}}},
        ParseCase{"BadColourIsText", "<color=#ff00>x", {{"<color=#ff00>x", {}}}},
        ParseCase{"BadSizeIsText", "<size=-3>x", {{"<size=-3>x", {}}}},
        ParseCase{"LoneBracketsAreText", "1 < 2 > 0 <", {{"1 < 2 > 0 <", {}}}},
        ParseCase{"StarPassesThrough",
                  "\xE2\x98\x85 5 <b>\xE2\x98\x85</b>",
                  {{"\xE2\x98\x85 5 ", {}}, {"\xE2\x98\x85", Bold()}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Six digits leave alpha at 1, and letters may be in either case. A missing #, a wrong length or a
// non-hex digit gives no colour.
TEST(RichText, HexColourNeedsSixOrEightDigits) {
  EXPECT_EQ(ParseHexColor("#00ff00"), (Color{0, 1, 0, 1}));
  EXPECT_EQ(ParseHexColor("#0000FFff"), (Color{0, 0, 1, 1}));
  EXPECT_FALSE(ParseHexColor("00ff00"));
  EXPECT_FALSE(ParseHexColor("#00ff0"));
  EXPECT_FALSE(ParseHexColor("#00gg00"));
}

}  // namespace
}  // namespace briskal
