#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/system.h"

namespace briskal {

// The desktop's language is its first preferred locale; the cache folder is
// the given one, else briskal-slots in the XDG cache folder.
class DesktopSystem final : public System {
 public:
  explicit DesktopSystem(std::optional<std::filesystem::path> cacheDir);
  [[nodiscard]] SystemLanguage Language() const override { return language_; }
  [[nodiscard]] std::optional<std::filesystem::path> TemporaryCachePath() const override {
    return cacheDir_;
  }

 private:
  SystemLanguage language_;
  std::optional<std::filesystem::path> cacheDir_;
};

// A locale's language and country codes ("zh" and "TW") as a system language.
[[nodiscard]] SystemLanguage LanguageOfLocale(std::string_view language,
                                              std::string_view country) noexcept;

// $XDG_CACHE_HOME/briskal-slots, or ~/.cache/briskal-slots; relative
// settings are ignored, as the XDG rules say. nullopt without either.
[[nodiscard]] std::optional<std::filesystem::path> XdgCacheDirectory(const char* xdgCacheHome,
                                                                     const char* home);

}  // namespace briskal
