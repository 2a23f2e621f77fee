/*
 * Samples one canvas point of a window picture per check and compares its colour with fixed
 * thresholds. Some checks need only the picture at hand; others measure it against an earlier
 * picture of the uncovered machine, which the caller must have taken first. TapTheInterstitialAway
 * repeats such a check, clicking between looks.
 */
#include "tests/support/on_screen.h"

#include <cstdlib>
#include <utility>

namespace briskal::testing {

bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= tolerance;
}

bool ShowsTheMachine(const WindowPicture& picture) {
  const Rgb key = picture.At(kSpin);
  return key.r > 2 * key.b && key.r > 100;
}

bool ShowsTheHouseBanner(const WindowPicture& picture) {
  const Rgb strip = picture.At(kBannerStrip);
  return strip.r > strip.g + 40 && strip.b > strip.g + 20;
}

bool ShowsTheSettingsPanel(const WindowPicture& picture) {
  // The tolerance is for the three channels together: (235, 235, 235) is 60 away and still passes.
  return Near(picture.At(kPanelClose), {255, 255, 255}, 60);
}

bool ShowsAHouseCard(const WindowPicture& picture, const WindowPicture& machine) {
  return picture.At(kOutsideCards).brightness() * 4 < machine.At(kOutsideCards).brightness();
}

bool ShowsTheVideo(const WindowPicture& picture) {
  return picture.At(kSkip).brightness() > 450;
}

bool ShowsTheMachineUncovered(const WindowPicture& picture, const WindowPicture& machine) {
  return std::abs(picture.At(kOutsideCards).brightness() -
                  machine.At(kOutsideCards).brightness()) <= 30;
}

std::optional<Closed> TapTheInterstitialAway(GameWindow& game, const WindowPicture& machine,
                                             std::chrono::steady_clock::time_point asked) {
  auto picture = game.WaitUntilShows([&](const WindowPicture& look) {
    // Checked before clicking, so no click follows a look that shows the machine uncovered.
    if (ShowsTheMachineUncovered(look, machine)) return true;
    game.Click(kInterstitialClose);
    return false;
  });
  if (!picture) return std::nullopt;
  return Closed{std::move(*picture), std::chrono::steady_clock::now() - asked};
}

}  // namespace briskal::testing
