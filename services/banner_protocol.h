#pragma once

// What the game and the cross-promotion server say to each other: the
// request address, the answer's pieces, and the cache file that a picture
// address names.

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime_platform.h"
#include "platform/system.h"

namespace briskal {

// The base address, then "&platform=" with "ios" or "android" and "&lang="
// with the language code, unescaped: both are fixed words.
[[nodiscard]] std::string BannerInfoAddress(std::string_view crossUrl, RuntimePlatform platform,
                                            std::string_view languageCode);

// Two letters, English for every language the server does not tell apart;
// traditional Chinese is "tw", a region code.
[[nodiscard]] std::string_view LanguageCode(SystemLanguage language) noexcept;

// "picture address|link", further pieces ignored, trailing CR and LF of
// the line dropped. nullopt for an answer
// without "|" or with an empty picture address: no banner now.
struct BannerAnswer {
  std::string imageUrl;
  std::string bannerLink;  // may be empty
};
[[nodiscard]] std::optional<BannerAnswer> ParseBannerAnswer(std::string_view body);

// The part of the picture address after its last "/". nullopt when it is
// no plain file name of at least three characters (letters, digits, ".",
// "-", "_"; not "." or ".."): such a picture is neither cached nor shown.
[[nodiscard]] std::optional<std::string> BannerFileName(std::string_view imageUrl);

// Whether the picture is stored as PNG: its name ends in "png" in any case;
// any other name is stored as JPEG.
[[nodiscard]] bool StoredAsPng(std::string_view fileName) noexcept;

}  // namespace briskal
