// The promotion catalogue: its lines, the entry a request gets, the answer.

#include "tools/promo/catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace briskal::promo {
namespace {

using ::testing::ElementsAre;

constexpr std::string_view kCatalogue =
    "# title  platform  language  picture  link\n"
    "briskal  *         *         lucky_sevens.png   https://example.com/lucky-sevens\n"
    "briskal  ios       *         lucky_sevens.png   itms-apps://itunes.apple.com/app/id1\n"
    "briskal  *         de        sevens_de.jpg      https://example.com/de\n"
    "\tbriskal\tios\tde\thttps://cdn.example.com/ios_de.png\t-\t\n"
    "\n"
    "other    android   *         other.png          market://details?id=com.example.other\n";

TEST(CatalogueTest, APlatformBeatsALanguageAndTheDefaultComesLast) {
  const CatalogueParse parsed = Catalogue::Parse(kCatalogue);
  ASSERT_TRUE(parsed.catalogue) << ::testing::PrintToString(parsed.errors);
  const Catalogue& catalogue = *parsed.catalogue;
  // Seven lines give five entries: the "#" heading and the blank line make none and raise no
  // error.
  ASSERT_EQ(catalogue.entries().size(), 5u);
  struct Case {
    const char* title;
    const char* platform;
    const char* language;
    // The line number serves as the entry's identity, because it tells apart entries that share a
    // picture.
    int line;  // 0: none
  } const cases[] = {
      {"briskal", "ios", "de", 5},     {"briskal", "ios", "fr", 3}, {"briskal", "android", "de", 4},
      {"briskal", "android", "en", 2}, {"briskal", "", "", 2},      {"other", "android", "de", 7},
      {"other", "ios", "en", 0},       {"nobody", "ios", "en", 0},
  };
  for (const Case& c : cases) {
    const CatalogueEntry* found = catalogue.Find(c.title, c.platform, c.language);
    EXPECT_EQ(found ? found->line : 0, c.line) << c.title << " " << c.platform << " " << c.language;
  }
}

TEST(CatalogueTest, AnswersWithThePictureAddressAndTheLink) {
  // Held by value, because the parse result is a temporary that is gone at the end of this
  // statement, while the entries found below are read later.
  const Catalogue catalogue = *Catalogue::Parse(kCatalogue).catalogue;
  EXPECT_EQ(AnswerFor(*catalogue.Find("briskal", "android", "en"), "http://127.0.0.1:8080"),
            "http://127.0.0.1:8080/pictures/lucky_sevens.png|https://example.com/lucky-sevens");
  // This base ends in a slash and the one before does not, yet a single slash must stand before
  // "pictures" in both answers.
  EXPECT_EQ(
      AnswerFor(*catalogue.Find("briskal", "ios", "fr"), "https://promo.example.com/"),
      "https://promo.example.com/pictures/lucky_sevens.png|itms-apps://itunes.apple.com/app/id1");
  EXPECT_EQ(AnswerFor(*catalogue.Find("briskal", "ios", "de"), "http://ignored"),
            "https://cdn.example.com/ios_de.png|")
      << "an address is taken as it stands; \"-\" is no link";
}

TEST(CatalogueTest, ReportsEveryLineThatMakesNoEntry) {
  // Line N of this text breaks the rule named beside it, so the numbers in the errors can be
  // compared directly.
  const CatalogueParse parsed = Catalogue::Parse(
      "briskal * * a.png\n"                              // 1: four fields
      "briskal * * a.png https://x extra\n"              // 2: six
      "bris/kal * * a.png https://x\n"                   // 3: title
      "briskal windows * a.png https://x\n"              // 4: platform
      "briskal * DE a.png https://x\n"                   // 5: language
      "briskal * * ../a.png https://x\n"                 // 6: picture
      "briskal * * ab https://x\n"                       // 7: too short a name
      "briskal * * a.png https://x|y\n"                  // 8: "|"
      "briskal * * ftp://example.com/a.png https://x\n"  // 9: not http(s)
      "briskal * * a.png https://x\n"                    // 10: fine
      "briskal * * b.png https://y\n");                  // 11: the same as 10
  EXPECT_FALSE(parsed.catalogue);
  ASSERT_EQ(parsed.errors.size(), 10u);
  std::vector<std::string> lines;
  // The text up to the first colon is the "line N" prefix, so the order and numbers are checked
  // without fixing the wording.
  for (const std::string& error : parsed.errors) lines.push_back(error.substr(0, error.find(':')));
  EXPECT_THAT(lines, ElementsAre("line 1", "line 2", "line 3", "line 4", "line 5", "line 6",
                                 "line 7", "line 8", "line 9", "line 11"));
  EXPECT_THAT(parsed.errors.back(), ::testing::HasSubstr("as line 10"));
  EXPECT_TRUE(Catalogue::Parse("# nothing yet\n\n").catalogue) << "an empty catalogue is one";
}

}  // namespace
}  // namespace briskal::promo
