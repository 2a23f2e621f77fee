#include "tools/synth/envelope.h"

#include <gtest/gtest.h>

namespace briskal::synth {
namespace {

TEST(EnvelopeTest, AdsrPassesThroughItsStages) {
  const Adsr adsr{0.01, 0.1, 0.5, 0.2};
  constexpr double kGate = 0.3;
  struct Case {
    double t;
    float level;
  };
  const Case cases[] = {
      {-0.01, 0.0f}, {0.0, 0.0f}, {0.005, 0.5f}, {0.01, 1.0f}, {0.11, 0.5f},
      {0.2, 0.5f},   {0.3, 0.5f}, {0.5, 0.0f},   {0.6, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_NEAR(adsr.Level(c.t, kGate), c.level, 1e-4);
  }
  // The decay falls faster at first, like a natural one.
  EXPECT_LT(adsr.Level(0.03, kGate), 0.5f + 0.5f * 0.5f);
  // Released during the attack, the release starts from where the level stood.
  EXPECT_NEAR(adsr.Level(0.005, 0.005), 0.5f, 1e-4);
  EXPECT_LT(adsr.Level(0.05, 0.005), 0.5f);
}

TEST(EnvelopeTest, StrikeRisesThenFallsToSilence) {
  const Signal s = Strike(0.002, 0.05);
  ASSERT_EQ(s.size(), SamplesFor(0.052));
  EXPECT_EQ(s.front(), 0.0f);
  EXPECT_NEAR(Peak(s), 1.0f, 0.02f);
  EXPECT_LT(s.back(), 1e-3f);
  for (std::size_t i = SamplesFor(0.002) + 2; i < s.size(); ++i) ASSERT_LE(s[i], s[i - 1]);
  const Signal held = Adsr{0.01, 0.1, 0.5, 0.2}.Render(0.3);
  EXPECT_EQ(held.size(), SamplesFor(0.5));
}

}  // namespace
}  // namespace briskal::synth
