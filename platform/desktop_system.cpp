/*
 * Works out the player's language and the cache folder once, in the constructor, from SDL's
 * preferred locales and the environment. DesktopSystem then answers from those two stored values,
 * so a later change of locale or environment goes unseen.
 */
#include "platform/desktop_system.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <utility>

namespace briskal {
namespace {

constexpr std::string_view kFolder = "briskal-slots";

struct Named {
  std::string_view code;  // ISO 639-1
  SystemLanguage language;
};
// Chinese has no row, as its country code has to choose between two languages.
constexpr std::array<Named, 14> kLanguages{{
    {"ar", SystemLanguage::kArabic},
    {"de", SystemLanguage::kGerman},
    {"en", SystemLanguage::kEnglish},
    {"es", SystemLanguage::kSpanish},
    {"fr", SystemLanguage::kFrench},
    {"id", SystemLanguage::kIndonesian},
    {"it", SystemLanguage::kItalian},
    {"ja", SystemLanguage::kJapanese},
    {"ko", SystemLanguage::kKorean},
    {"pt", SystemLanguage::kPortuguese},
    {"ru", SystemLanguage::kRussian},
    {"th", SystemLanguage::kThai},
    {"tr", SystemLanguage::kTurkish},
    {"vi", SystemLanguage::kVietnamese},
}};

// Chinese as written in Taiwan, Hong Kong and Macau is the traditional script.
[[nodiscard]] bool WritesTraditional(std::string_view country) noexcept {
  return country == "TW" || country == "HK" || country == "MO";
}

SystemLanguage PreferredLanguage() {
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(),
                                                                 &SDL_free);
  // SDL ends the list with an entry whose language is null, and an entry's country may be null
  // too.
  if (!locales || !locales->language) return SystemLanguage::kOther;
  return LanguageOfLocale(locales->language, locales->country ? locales->country : "");
}

}  // namespace

// "pt" gives Portuguese for any country, "zh" with no country gives simplified, and a code outside
// the table, such as "nl", gives kOther.
SystemLanguage LanguageOfLocale(std::string_view language, std::string_view country) noexcept {
  if (language == "zh")
    return WritesTraditional(country) ? SystemLanguage::kChineseTraditional
                                      : SystemLanguage::kChineseSimplified;
  for (const Named& named : kLanguages)
    if (named.code == language) return named.language;
  return SystemLanguage::kOther;
}

std::optional<std::filesystem::path> XdgCacheDirectory(const char* xdgCacheHome, const char* home) {
  // Null is tested first because a path cannot be built from it. An empty setting is not absolute
  // and falls through to home: "/home/me" gives "/home/me/.cache/briskal-slots".
  if (xdgCacheHome && std::filesystem::path(xdgCacheHome).is_absolute())
    return std::filesystem::path(xdgCacheHome) / kFolder;
  if (home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".cache" / kFolder;
  return std::nullopt;
}

DesktopSystem::DesktopSystem(std::optional<std::filesystem::path> cacheDir)
    : language_(PreferredLanguage()),
      cacheDir_(cacheDir ? std::move(cacheDir)
                         : XdgCacheDirectory(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))) {}

}  // namespace briskal
