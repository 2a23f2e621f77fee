// The request address, the answer's pieces and the cache file name.

#include "services/banner_protocol.h"

#include <gtest/gtest.h>

namespace briskal {
namespace {

// Checks the text handling around a banner request without a game, a file or a network. An address
// is built from this base, the platform and a language code; the answer is split into a picture
// address and a link; the picture address yields a cache file name, and that name decides the
// stored format. The base already has a query, so the further parameters are joined to it with an
// ampersand.
constexpr std::string_view kBase = "https://promo.example.com/cross/?title=briskal";

TEST(BannerProtocolTest, TheAddressNamesThePlatformAndTheLanguage) {
  EXPECT_EQ(BannerInfoAddress(kBase, RuntimePlatform::kIPhonePlayer, "de"),
            "https://promo.example.com/cross/?title=briskal&platform=ios&lang=de");
  EXPECT_EQ(BannerInfoAddress(kBase, RuntimePlatform::kAndroid, "en"),
            "https://promo.example.com/cross/?title=briskal&platform=android&lang=en");
  // Of the three platforms tried, only the iPhone player is sent as ios; the Linux player asks as
  // android.
  EXPECT_EQ(BannerInfoAddress(kBase, RuntimePlatform::kLinuxPlayer, "tw"),
            "https://promo.example.com/cross/?title=briskal&platform=android&lang=tw");
}

TEST(BannerProtocolTest, EveryLanguageHasItsCodeAndTheRestAreEnglish) {
  struct Case {
    SystemLanguage language;
    std::string_view code;
  } const cases[] = {
      {SystemLanguage::kArabic, "ar"},
      {SystemLanguage::kChineseSimplified, "zh"},
      {SystemLanguage::kChineseTraditional, "tw"},
      {SystemLanguage::kFrench, "fr"},
      {SystemLanguage::kGerman, "de"},
      {SystemLanguage::kIndonesian, "id"},
      {SystemLanguage::kItalian, "it"},
      {SystemLanguage::kJapanese, "ja"},
      {SystemLanguage::kKorean, "ko"},
      {SystemLanguage::kPortuguese, "pt"},
      {SystemLanguage::kRussian, "ru"},
      {SystemLanguage::kSpanish, "es"},
      {SystemLanguage::kThai, "th"},
      {SystemLanguage::kTurkish, "tr"},
      {SystemLanguage::kVietnamese, "vi"},
      {SystemLanguage::kEnglish, "en"},
      {SystemLanguage::kOther, "en"},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageCode(c.language), c.code);
}

TEST(BannerProtocolTest, AnAnswerIsAPictureAddressAndALink) {
  struct Case {
    std::string_view body;
    std::optional<std::pair<std::string, std::string>> answer;
  } const cases[] = {
      {"https://x/a.png|market://details?id=b", {{"https://x/a.png", "market://details?id=b"}}},
      {"https://x/a.png|https://b|ignored|too", {{"https://x/a.png", "https://b"}}},
      {"https://x/a.png|", {{"https://x/a.png", ""}}},
      {"https://x/a.png||https://b", {{"https://x/a.png", ""}}},
      {"https://x/a.png|https://b\r\n", {{"https://x/a.png", "https://b"}}},
      {"https://x/a.png|https://b\n\n", {{"https://x/a.png", "https://b"}}},
      {"https://x/a.png|\r\n", {{"https://x/a.png", ""}}},
      {"https://x/a.png\n", std::nullopt},
      {"|https://b", std::nullopt},
      {"|", std::nullopt},
      {"https://x/a.png", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto answer = ParseBannerAnswer(c.body);
    ASSERT_EQ(answer.has_value(), c.answer.has_value()) << c.body;
    if (!answer) continue;
    EXPECT_EQ(answer->imageUrl, c.answer->first) << c.body;
    EXPECT_EQ(answer->bannerLink, c.answer->second) << c.body;
  }
}

TEST(BannerProtocolTest, TheCacheFileIsThePlainNameAfterTheLastSlash) {
  EXPECT_EQ(BannerFileName("https://cdn.example.com/banners/sevens.png"), "sevens.png");
  EXPECT_EQ(BannerFileName("sevens_2-b.JPG"), "sevens_2-b.JPG") << "no slash: the whole address";
  // The last slash is the one inside the query, so only evil.png is left and the dots before it
  // fall away.
  EXPECT_EQ(BannerFileName("https://x/get?name=../../evil.png"), "evil.png")
      << "only a name ever comes out, never a way up";
  // Such names are refused as a whole, not repaired: a.png?v=2 does not become a.png. The
  // two-letter name ab is refused as well, while StoredAsPng goes by the last three letters.
  for (const char* hostile :
       {"https://x/banners/", "https://x/banners/.", "https://x/banners/..", "https://x/a/..",
        "https://x/ab", "https://x/a.png?v=2", "https://x/%2e%2e", "https://x/a%2F..%2Fb.png",
        "https://x/a\\..\\b.png", "https://x/a b.png", "https://x/\xC3\xA9t\xC3\xA9.png",
        "https://x/a.png\n", ""})
    EXPECT_EQ(BannerFileName(hostile), std::nullopt) << hostile;
}

TEST(BannerProtocolTest, ANameEndingInPngInAnyCaseIsStoredAsPngTheRestAsJpeg) {
  // The dot plays no part, so apng counts as PNG, while a.png.jpg goes by its ending and a.pn
  // falls short.
  for (const char* png : {"a.png", "a.PNG", "a.Png", "apng"}) EXPECT_TRUE(StoredAsPng(png)) << png;
  for (const char* jpeg : {"a.jpg", "a.jpeg", "a.webp", "a.png.jpg", "a.pn", "png.gif"})
    EXPECT_FALSE(StoredAsPng(jpeg)) << jpeg;
}

}  // namespace
}  // namespace briskal
