// The desktop's language and cache folder.

#include "platform/desktop_system.h"

#include <gtest/gtest.h>

namespace briskal {
namespace {

TEST(DesktopSystemTest, NamesTheLanguageOfALocale) {
  // The country matters here only for "zh": TW, HK and MO give the traditional script, while CN,
  // SG and no country give the simplified one. An unlisted language, "C" and an empty language all
  // end as kOther.
  struct Case {
    const char* language;
    const char* country;
    SystemLanguage expected;
  } const cases[] = {
      {"de", "DE", SystemLanguage::kGerman},
      {"de", "AT", SystemLanguage::kGerman},
      {"en", "US", SystemLanguage::kEnglish},
      {"pt", "BR", SystemLanguage::kPortuguese},
      {"zh", "CN", SystemLanguage::kChineseSimplified},
      {"zh", "", SystemLanguage::kChineseSimplified},
      {"zh", "SG", SystemLanguage::kChineseSimplified},
      {"zh", "TW", SystemLanguage::kChineseTraditional},
      {"zh", "HK", SystemLanguage::kChineseTraditional},
      {"zh", "MO", SystemLanguage::kChineseTraditional},
      {"id", "ID", SystemLanguage::kIndonesian},
      {"vi", "VN", SystemLanguage::kVietnamese},
      {"nl", "NL", SystemLanguage::kOther},
      {"C", "", SystemLanguage::kOther},
      {"", "", SystemLanguage::kOther},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LanguageOfLocale(c.language, c.country), c.expected)
        << c.language << "_" << c.country;
}

// An absolute cache folder wins over the home folder. A null, relative or empty one falls back to
// .cache under home, and with neither there is no answer.
TEST(DesktopSystemTest, TheCacheFolderIsTheGivenOneOrTheXdgOne) {
  EXPECT_EQ(XdgCacheDirectory("/x/cache", "/home/p"), "/x/cache/briskal-slots");
  EXPECT_EQ(XdgCacheDirectory(nullptr, "/home/p"), "/home/p/.cache/briskal-slots");
  EXPECT_EQ(XdgCacheDirectory("relative", "/home/p"), "/home/p/.cache/briskal-slots");
  EXPECT_EQ(XdgCacheDirectory("", "/home/p"), "/home/p/.cache/briskal-slots");
  EXPECT_EQ(XdgCacheDirectory(nullptr, nullptr), std::nullopt);
  // A folder handed to the constructor comes back as it is, with no briskal-slots added.
  EXPECT_EQ(DesktopSystem("/given").TemporaryCachePath(), "/given");
}

}  // namespace
}  // namespace briskal
