#pragma once

namespace briskal {

class GameObject;
class Overlay;
struct HouseCreative;

// The house banner: a strip of the game's own art along the bottom of the
// canvas, `height` canvas units high, that takes the touches landing on it.
GameObject& OpenBannerStrip(const Overlay& overlay, GameObject& layer,
                            const HouseCreative& creative, float height);

}  // namespace briskal
