// --reduced-motion through the real scene: a big win's cover flash, the
// winning cells' pulse, the banner's pop and the free-credits glow become
// still highlights, while the reels spin and the win is paid as ever.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "reels/effect.h"
#include "reels/item.h"
#include "reels/reel.h"
#include "tests/support/spin_rig.h"
#include "ui/blink.h"

namespace briskal {
namespace {

using testing::FixtureOptions;
using testing::SpinDraws;
using testing::SpinRig;

// What moved during a big win's celebration, sampled every frame.
struct Celebration {
  std::set<float> coverAlphas;   // of the left cover's flash picture
  std::set<float> cellScales;    // of the winning left cell
  std::set<float> glowAlphas;    // of its glow
  std::set<float> bannerScales;  // of "Result Text"
  std::set<float> freeGlow;      // of the free-credits button's glow
  bool reelsRan = false;
  std::int64_t paid = 0;
};

Celebration Celebrate(bool reduced) {
  SpinRig rig(FixtureOptions{.reducedMotion = reduced});
  Game& game = rig.Launch();
  // The video bonus can be had, so the free-credits button glows.
  rig.fixture.videoAds().CompleteLoad("Android_Rewarded");
  // Three one-bars pay 30 at bet 3: the covers flash, the banner pops, the cells pulse.
  rig.SeedNextSpin([](const SpinDraws& d) {
    return d.window[0][1] == 7 && d.window[1][1] == 7 && d.window[2][1] == 7;
  });
  Celebration seen;
  rig.Tap("Spin");
  for (int frame = 0; frame < 60 * 12 && game.isSpinning; ++frame) {
    rig.Step();
    seen.reelsRan |= game.reels[2]->isSpinning;
    if (const Effect* cover = game.reels_effect[0]; cover->isRunningEffect && cover->cover)
      seen.coverAlphas.insert(cover->cover->color.a);
    if (const Item* cell = game.reels[0]->items()[2]; cell->isRunningEffect) {
      seen.cellScales.insert(cell->gameObject().localScale.x);
      if (cell->cover) seen.glowAlphas.insert(cell->cover->color.a);
    }
    if (const GameObject* banner = rig.scene().Find("Result Text"))
      seen.bannerScales.insert(banner->localScale.x);
    if (const GameObject* glow = game.freeCreditBlink->glow())
      seen.freeGlow.insert(glow->GetComponent<Image>()->color.a);
  }
  seen.paid = rig.fixture.SavedLong("Credit").value_or(0);
  return seen;
}

TEST(ReducedMotionTest, TurnsTheFlashThePulsesAndThePopIntoStillHighlights) {
  const Celebration moving = Celebrate(false);
  const Celebration still = Celebrate(true);

  EXPECT_GT(moving.coverAlphas.size(), 10u) << "the flash fades in and out";
  EXPECT_GT(moving.cellScales.size(), 5u) << "the cells swell";
  EXPECT_GT(moving.bannerScales.size(), 5u) << "the banner pops";
  EXPECT_GT(moving.freeGlow.size(), 10u) << "the glow fades in and out";

  EXPECT_EQ(still.coverAlphas.size(), 1u) << "one still highlight on the covers";
  EXPECT_GE(*still.coverAlphas.begin(), 0.5f);
  EXPECT_EQ(still.cellScales, std::set<float>{Item::REST_SCALE}) << "the cells keep their size";
  EXPECT_EQ(still.glowAlphas, std::set<float>{1.0f}) << "lit from the first frame, no flicker";
  EXPECT_EQ(still.bannerScales, std::set<float>{1.0f}) << "the banner stands at its size";
  EXPECT_EQ(still.freeGlow.size(), 1u);

  EXPECT_TRUE(still.reelsRan) << "the reels still spin";
  EXPECT_EQ(still.paid, 300 - 3 + 30);
  EXPECT_EQ(still.paid, moving.paid);
}

}  // namespace
}  // namespace briskal
