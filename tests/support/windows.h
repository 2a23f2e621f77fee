#pragma once

// The modal windows the game has open over its screens, as a player sees them.

#include <string>
#include <vector>

namespace briskal {
class Game;
}

namespace briskal::testing {

// The title of every dialog open in `bannerView`, in drawing order: one that
// a button has just closed is hidden at once and no longer counts.
[[nodiscard]] std::vector<std::string> OpenDialogs(const Game& game);

inline constexpr const char* kReviewTitle = "Enjoying Briskal Slots?";
inline constexpr const char* kRewardTitle = "CREDITS<i>!</i>";
inline constexpr const char* kNoVideoTitle = "NO VIDEO";

}  // namespace briskal::testing
