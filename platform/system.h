#pragma once

#include <filesystem>
#include <optional>

namespace briskal {

// The system languages the game tells apart; every other one is kOther.
enum class SystemLanguage {
  kArabic,
  kChineseSimplified,
  kChineseTraditional,
  kEnglish,
  kFrench,
  kGerman,
  kIndonesian,
  kItalian,
  kJapanese,
  kKorean,
  kPortuguese,
  kRussian,
  kSpanish,
  kThai,
  kTurkish,
  kVietnamese,
  kOther,
};

// What the game asks of the system it runs on, beyond its other services.
class System {
 public:
  virtual ~System() = default;
  // The player's preferred language.
  [[nodiscard]] virtual SystemLanguage Language() const = 0;
  // The folder for files the game may lose at any time (downloaded
  // pictures); it may not exist yet. nullopt when there is none.
  [[nodiscard]] virtual std::optional<std::filesystem::path> TemporaryCachePath() const = 0;
};

}  // namespace briskal
