#pragma once

// The keys of every value that outlives a run, and the text forms the store
// holds them in. Each value is written at the moment it changes.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/spin_decision.h"

namespace briskal {

struct SavedKey {
  static constexpr std::string_view isSound = "isSound";    // "True" / "False"
  static constexpr std::string_view isReview = "isReview";  // "True" / "False"
  static constexpr std::string_view hourly = "hourly";      // date-time text
  static constexpr std::string_view daily = "daily";
  static constexpr std::string_view ad = "ad";
  static constexpr std::string_view SpinCount = "SpinCount";          // 64-bit
  static constexpr std::string_view Credit = "Credit";                // 64-bit
  static constexpr std::string_view Bet = "Bet";                      // 1 to MAXBET
  static constexpr std::string_view WinAll = "WinAll";                // 64-bit
  static constexpr std::string_view Reel = "Reel";                    // "p0|p1|p2"
  static constexpr std::string_view OpenCount = "OpenCount1.2";       // earlier launches
  static constexpr std::string_view Banner = "Banner1.2";             // date-time text
  static constexpr std::string_view Authenticated = "Authenticated";  // written only
};

// Every saved key, in the order above: for whatever lists the saved state.
inline constexpr std::array<std::string_view, 13> SAVED_KEYS = {
    SavedKey::isSound,      SavedKey::isReview,  SavedKey::hourly,    SavedKey::daily,
    SavedKey::ad,           SavedKey::SpinCount, SavedKey::Credit,    SavedKey::Bet,
    SavedKey::WinAll,       SavedKey::Reel,      SavedKey::OpenCount, SavedKey::Banner,
    SavedKey::Authenticated};

inline constexpr std::string_view kTrueText = "True";
inline constexpr std::string_view kFalseText = "False";
inline constexpr std::string_view kDefaultReelText = "0|0|0";

// "True" or "False" in any case, white space around allowed; nullopt otherwise.
[[nodiscard]] std::optional<bool> ParseBool(std::string_view text) noexcept;
[[nodiscard]] constexpr std::string_view BoolText(bool value) noexcept {
  return value ? kTrueText : kFalseText;
}

// The stop positions of the saved "Reel" text. A reel whose piece is missing,
// not a decimal integer, or not a strip position stands at 0; pieces after
// the third are ignored.
[[nodiscard]] StopPositions ParseReelPositions(std::string_view text) noexcept;
[[nodiscard]] std::string ReelPositionsText(const StopPositions& positions);

}  // namespace briskal
