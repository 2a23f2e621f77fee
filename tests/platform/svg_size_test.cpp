/*
 * Checks SvgDocumentSize against a table of short documents, each paired with the size it must
 * give.
 */
#include "platform/svg_size.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace briskal {
namespace {

struct SizeCase {
  const char* name;
  std::string document;
  // Holds nullopt where the document must yield no size.
  std::optional<Vec2> size;
};

class SvgSizeTable : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SvgSizeTable, ReadsTheRootElement) {
  EXPECT_EQ(SvgDocumentSize(GetParam().document), GetParam().size);
}

// Plain and px numbers are read directly. A width of 10mm is not, so the viewBox 0 0 100 50 gives
// 100 by 50 instead. Zero, inf and nan count as no size, in the viewBox too where tried. The
// stroke-width case guards against matching an attribute by the end of its name.
INSTANTIATE_TEST_SUITE_P(
    Documents, SvgSizeTable,
    ::testing::Values(
        SizeCase{"WidthAndHeight", R"(<svg xmlns="x" width="640" height="1136">)", Vec2{640, 1136}},
        SizeCase{"Pixels", "<?xml?>\n<svg\n width='74.5px' height=\"55px\"  >", Vec2{74.5f, 55}},
        SizeCase{"ViewBoxWhenNoSize", R"(<svg viewBox="0 0 120, 80">)", Vec2{120, 80}},
        SizeCase{"ViewBoxWhenUnitsUnread",
                 R"(<svg width="10mm" height="5mm" viewBox="0 0 100 50">)", Vec2{100, 50}},
        SizeCase{"InnerWidthIgnored", R"(<svg height="9" stroke-width="2" width="4">)", Vec2{4, 9}},
        SizeCase{"NoSize", R"(<svg xmlns="x"><rect width="5" height="5"/></svg>)", std::nullopt},
        SizeCase{"NotSvg", "PNG garbage", std::nullopt},
        SizeCase{"Unclosed", R"(<svg width="4" height="4")", std::nullopt},
        SizeCase{"ZeroSize", R"(<svg width="0" height="4">)", std::nullopt},
        SizeCase{"EndlessSize", R"(<svg width="inf" height="4">)", std::nullopt},
        SizeCase{"NotANumber", R"(<svg width="4" height="nan">)", std::nullopt},
        SizeCase{"EndlessViewBox", R"(<svg viewBox="0 0 infinity 4">)", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace briskal
