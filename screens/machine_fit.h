#pragma once

// Where the cabinet stands on the canvas, with the banner along the bottom:
// as drawn and centred, unless the banner would cover the foot of its frame;
// then raised to stand just above the banner, and shrunk only as far as the
// canvas's height above the banner needs. A canvas is at least 1136 units
// tall, so on most windows a lift of a few units is all it takes.

#include <algorithm>

namespace briskal {

struct MachineFit {
  float y = 0;  // the cabinet's centre above the canvas's
  float scale = 1;
  friend bool operator==(const MachineFit&, const MachineFit&) = default;
};

// How far the cabinet's art reaches from the picture's centre, in canvas
// units: the top of the marquee's rim, and the foot of the lower frame's
// shadow.
inline constexpr float kMachineArtTop = 497;
inline constexpr float kMachineArtBottom = -480;
// However large a banner claims to be, the cabinet stays readable.
inline constexpr float kMachineSmallestScale = 0.5f;

[[nodiscard]] constexpr MachineFit FitMachineAbove(float canvasHeight,
                                                   float bannerHeight) noexcept {
  const float floor = bannerHeight - canvasHeight / 2;
  if (kMachineArtBottom >= floor) return {};
  const float scale = std::clamp((canvasHeight / 2 - floor) / (kMachineArtTop - kMachineArtBottom),
                                 kMachineSmallestScale, 1.0f);
  return {floor - kMachineArtBottom * scale, scale};
}

}  // namespace briskal
