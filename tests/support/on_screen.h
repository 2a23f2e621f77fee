#pragma once

// Where a player finds the game's buttons on its canvas, and how a test tells
// from a picture of the window what the game shows. Canvas points are in
// canvas units from the centre, y up; the corner buttons sit 40 units in from
// the top corners of the 640 x 1137.78 canvas of the default 1080 x 1920 screen.

#include <chrono>
#include <optional>

#include "engine/geometry.h"
#include "tests/support/window_picture.h"
#include "tests/support/window_session.h"

namespace briskal::testing {

// The machine's keys.
inline constexpr Vec2 kSpin{220, -400};
inline constexpr Vec2 kFreeCredits{-230, -400};
inline constexpr Vec2 kLeaderboardButton{-120, -400};
inline constexpr Vec2 kSetting{280, 528.89f};
inline constexpr Vec2 kPays{-280, 528.89f};
// The settings panel's buttons.
inline constexpr Vec2 kSoundSwitch{0, 310};
inline constexpr Vec2 kAchievementsButton{0, 170};
inline constexpr Vec2 kPanelClose{260, 390};
// The house advertisements: the banner's strip below its words, the
// interstitial's cross in its card's corner, the video card's Skip button.
inline constexpr Vec2 kBannerStrip{150, -562};
inline constexpr Vec2 kInterstitialClose{266, 376};
inline constexpr Vec2 kSkip{0, -400};
// The machine beside every card and screen the game opens over it, above
// the banner.
inline constexpr Vec2 kOutsideCards{0, -500};

// The game's time runs no faster than the clock, and a frame counts for a
// quarter of a second of it at most: what the game does a while of its own
// time after a click, it does no sooner than that while less this after the
// click on the clock, however slow the machine.
inline constexpr std::chrono::milliseconds kLongestFrame{250};

// The colours differ by at most `tolerance`, their channels' differences summed.
[[nodiscard]] bool Near(Rgb a, Rgb b, int tolerance);

// The machine is drawn at the window's size: its red Spin key is where the
// layout puts it.
[[nodiscard]] bool ShowsTheMachine(const WindowPicture& picture);
// The house banner is up: its magenta strip along the bottom, more red and
// blue than green. It loads with the interstitial, 1.5 s of the game's time
// after the start.
[[nodiscard]] bool ShowsTheHouseBanner(const WindowPicture& picture);
// The settings panel is up: its white cross in the corner.
[[nodiscard]] bool ShowsTheSettingsPanel(const WindowPicture& picture);
// A house card, the interstitial or the video, is up over the machine of
// the earlier picture: it darkens the machine beside it to below a quarter,
// where the game's own screens and panels darken it to a half.
[[nodiscard]] bool ShowsAHouseCard(const WindowPicture& picture, const WindowPicture& machine);
// The video card is up: its grey Skip button.
[[nodiscard]] bool ShowsTheVideo(const WindowPicture& picture);
// Nothing covers the machine beside the cards: it is as bright there as in
// the earlier picture, within 30.
[[nodiscard]] bool ShowsTheMachineUncovered(const WindowPicture& picture,
                                            const WindowPicture& machine);

struct Closed {
  WindowPicture picture;                      // the machine again
  std::chrono::steady_clock::duration after;  // since the interstitial was asked for
};
// Taps the house interstitial's cross at every look that still shows it, as
// an impatient player does, until nothing covers the machine of the earlier
// picture; nullopt when the card never goes.
std::optional<Closed> TapTheInterstitialAway(GameWindow& game, const WindowPicture& machine,
                                             std::chrono::steady_clock::time_point asked);

}  // namespace briskal::testing
