#pragma once

// The game's fixed values. The controller names the ones of its record as its
// own (Game::COMMON_FONT); the widgets and screens read them from here without
// the controller.

#include <cstdint>
#include <string_view>

#include "engine/geometry.h"

namespace briskal {

inline constexpr std::string_view PROJECT_NAME = "BRISKAL SLOTS";
inline constexpr std::string_view PROJECT_ID = "briskal";
inline constexpr std::string_view PROJECT_VERSION = "1.2";
inline constexpr std::string_view COMMON_FONT = "Fonts/Rambla-Bold";
inline constexpr std::string_view NUMBER_FONT = "Fonts/Digital-7MonoA";
inline constexpr std::int32_t CREDITS = 300;
inline constexpr std::int32_t HOURLY_REWARD = 50;
inline constexpr std::int32_t DAILY_REWARD = 250;
inline constexpr std::int32_t AD_REWARD = 20;
inline constexpr std::int32_t MULTIPLE = 3;
// A win of this many bets or more is a big one: the covers flash, autospin ends.
inline constexpr std::int32_t BIG_WIN_FACTOR = 10;
// Holding "Spin" this long starts autospin.
inline constexpr float AUTOSPIN_HOLD = 0.6f;

inline constexpr Color COLOR_IVORY{1, 1, 1, 0.75f};
inline constexpr Color COLOR_FADE{100 / 255.0f, 90 / 255.0f, 90 / 255.0f, 0.3f};

}  // namespace briskal
