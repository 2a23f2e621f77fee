#include "services/banner_protocol.h"

#include <cctype>

#include "platform/cache_directory.h"

namespace briskal {
namespace {

// The last three characters of the name decide its format.
constexpr std::size_t kFormatLength = 3;

}  // namespace

std::string BannerInfoAddress(std::string_view crossUrl, RuntimePlatform platform,
                              std::string_view languageCode) {
  const std::string_view name = platform == RuntimePlatform::kIPhonePlayer ? "ios" : "android";
  // The parameters are joined with "&" and not escaped, so `crossUrl` must already carry its "?"
  // and a first parameter.
  std::string address(crossUrl);
  address.append("&platform=").append(name).append("&lang=").append(languageCode);
  return address;
}

std::string_view LanguageCode(SystemLanguage language) noexcept {
  switch (language) {
    case SystemLanguage::kArabic:
      return "ar";
    case SystemLanguage::kChineseSimplified:
      return "zh";
    case SystemLanguage::kChineseTraditional:
      return "tw";
    case SystemLanguage::kFrench:
      return "fr";
    case SystemLanguage::kGerman:
      return "de";
    case SystemLanguage::kIndonesian:
      return "id";
    case SystemLanguage::kItalian:
      return "it";
    case SystemLanguage::kJapanese:
      return "ja";
    case SystemLanguage::kKorean:
      return "ko";
    case SystemLanguage::kPortuguese:
      return "pt";
    case SystemLanguage::kRussian:
      return "ru";
    case SystemLanguage::kSpanish:
      return "es";
    case SystemLanguage::kThai:
      return "th";
    case SystemLanguage::kTurkish:
      return "tr";
    case SystemLanguage::kVietnamese:
      return "vi";
    // No default label, so a compiler can warn when a new language lacks a case; until then it
    // gets "en" too.
    case SystemLanguage::kEnglish:
    case SystemLanguage::kOther:
      break;
  }
  return "en";
}

std::optional<BannerAnswer> ParseBannerAnswer(std::string_view body) {
  // A server that ends its line with a line end means no character of the link by it.
  while (body.ends_with('\n') || body.ends_with('\r')) body.remove_suffix(1);
  const auto bar = body.find('|');
  if (bar == std::string_view::npos || bar == 0) return std::nullopt;
  const std::string_view rest = body.substr(bar + 1);
  return BannerAnswer{std::string(body.substr(0, bar)),
                      std::string(rest.substr(0, rest.find('|')))};
}

std::optional<std::string> BannerFileName(std::string_view imageUrl) {
  const auto slash = imageUrl.rfind('/');
  const std::string_view name =
      slash == std::string_view::npos ? imageUrl : imageUrl.substr(slash + 1);
  // An address ending in "/" leaves an empty name, which the length test refuses.
  if (name.size() < kFormatLength || !CacheDirectory::IsPlainName(name)) return std::nullopt;
  return std::string(name);
}

bool StoredAsPng(std::string_view fileName) noexcept {
  // Without this, the unsigned subtraction below would wrap and substr would throw inside a
  // noexcept function.
  if (fileName.size() < kFormatLength) return false;
  const std::string_view last = fileName.substr(fileName.size() - kFormatLength);
  for (std::size_t i = 0; i < kFormatLength; ++i)
    if (std::tolower(static_cast<unsigned char>(last[i])) != "png"[i]) return false;
  return true;
}

}  // namespace briskal
