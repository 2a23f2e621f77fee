#pragma once

// The notices a player gets about the saved game: when the game can no longer
// save, and when the save it found was damaged. Each is a card over the top
// of the machine screen, above the reels and buttons, so that play goes on
// beneath it. A tap closes it, or it goes by itself.

#include <string>
#include <string_view>

namespace briskal {

inline constexpr std::string_view kSavingNoticeTitle = "PROGRESS NOT SAVED";
// {reason} stands for the store's reason: "the disk is full".
inline constexpr std::string_view kSavingNoticeText =
    "Your progress cannot be saved because {reason}. You can keep playing, but this "
    "session will be lost when the game closes.";
inline constexpr std::string_view kSavingNoticeHint = "TAP TO CLOSE";
inline constexpr float kSavingNoticeSeconds = 12;

// The notice's text for the reason.
[[nodiscard]] std::string SavingNoticeText(std::string_view reason);

inline constexpr std::string_view kDamagedSaveTitle = "SAVED GAME DAMAGED";
// {file} stands for where the damaged file was moved.
inline constexpr std::string_view kDamagedSaveText =
    "Your saved game was damaged, so a fresh game has started. The old file is kept as\n{file}";
[[nodiscard]] std::string DamagedSaveText(std::string_view file);

}  // namespace briskal
