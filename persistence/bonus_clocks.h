#pragma once

// The three free bonuses: what each pays, how long it takes to be ready
// again, the key of its saved next time, and where its state and widgets
// live in Game. The free-credits screen builds a row for each; the rules of
// persistence/bonus_clocks.cpp run them all alike.

#include <chrono>
#include <cstdint>
#include <string_view>

#include "core/game.h"
#include "core/saved_state.h"

namespace briskal {

struct BonusClock {
  std::int32_t credits;
  UtcTime::duration delay;  // from the moment of collection to the next time
  std::string_view key;     // the saved next time
  UtcTime Game::*next;
  bool Game::*ready;
  void (Game::*onReady)();  // the countdown's expiry
  // The countdown shows the prefix and the time left in the time-span format.
  std::string_view prefix;
  std::string_view format;
  Text* Game::*countdown;
  Text* Game::*offer;  // the ready caption
  Button* Game::*button;
  // The free-credits balance counts up to a collect (the hourly and daily
  // buttons) or jumps (the video bonus, collected behind its alert).
  bool countsUp;
};

inline constexpr BonusClock kHourlyBonus{.credits = Game::HOURLY_REWARD,
                                         .delay = std::chrono::hours(1),
                                         .key = SavedKey::hourly,
                                         .next = &Game::hourly,
                                         .ready = &Game::isHourly,
                                         .onReady = &Game::OnHourlyReady,
                                         .prefix = "",
                                         .format = R"(hh\:mm\:ss)",
                                         .countdown = &Game::hourlyBonusTimer,
                                         .offer = &Game::hourlyBonusLabel,
                                         .button = &Game::hourlyButton,
                                         .countsUp = true};

inline constexpr BonusClock kDailyBonus{.credits = Game::DAILY_REWARD,
                                        .delay = std::chrono::hours(24),
                                        .key = SavedKey::daily,
                                        .next = &Game::daily,
                                        .ready = &Game::isDaily,
                                        .onReady = &Game::OnDailyReady,
                                        .prefix = "",
                                        .format = R"(hh\:mm\:ss)",
                                        .countdown = &Game::dailyBonusTimer,
                                        .offer = &Game::dailyBonusLabel,
                                        .button = &Game::dailyButton,
                                        .countsUp = true};

inline constexpr BonusClock kVideoBonus{.credits = Game::AD_REWARD,
                                        .delay = std::chrono::minutes(3),
                                        .key = SavedKey::ad,
                                        .next = &Game::ad,
                                        .ready = &Game::isAdTimed,
                                        .onReady = &Game::OnAdReady,
                                        .prefix = "Next Ad in ",
                                        .format = R"(mm\:ss)",
                                        .countdown = &Game::rewardAdTimer,
                                        .offer = &Game::rewardAdReady,
                                        .button = &Game::rewardAdButton,
                                        .countsUp = false};

}  // namespace briskal
