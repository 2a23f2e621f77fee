// The machine while it spins, on the real start scene: CPU time of one 60 fps
// frame (update alone, or update and draw on the software renderer at
// 640 x 1136), pressing "Spin" again whenever the last spin is over; and of
// one fixed step with all three reels running at top speed.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/game.h"
#include "engine/scene.h"
#include "platform/render/headless_renderer.h"
#include "reels/reel.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"

namespace briskal {
namespace {

testing::FixtureOptions DesignScreen() {
  return {.screenWidth = 640, .screenHeight = 1136, .dpi = 326};
}

// A player with credits for ever: every spin is the whole cycle, from the
// press through the reel run and the result to the count-up of a win.
struct SpinningMachine {
  testing::GameFixture fixture{DesignScreen()};
  testing::Player player{fixture};
  Game* game = nullptr;
  std::int64_t spins = 0;

  SpinningMachine() {
    fixture.prefs().SetLong("Credit", 1'000'000'000);
    game = &fixture.Launch();
  }

  void KeepSpinning() {
    if (game->isSpinning) return;
    player.Tap("Spin");
    ++spins;
  }
};

// Argument 1 draws every frame; 0 only updates it.
void BM_FrameDuringSpins(benchmark::State& state) {
  const bool draw = state.range(0) != 0;
  SpinningMachine machine;
  HeadlessRenderer renderer(machine.fixture.resources());
  renderer.Render(machine.fixture.scene());  // every texture made once
  const std::int64_t spinsBefore = machine.spins;
  for (auto _ : state) {
    machine.KeepSpinning();
    machine.fixture.Step();
    if (draw) renderer.Render(machine.fixture.scene());
  }
  state.counters["frames_per_spin"] = benchmark::Counter(
      static_cast<double>(state.iterations()) /
      static_cast<double>(std::max<std::int64_t>(1, machine.spins - spinsBefore)));
  state.SetLabel(draw ? "update and draw" : "update");
}
BENCHMARK(BM_FrameDuringSpins)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->MinTime(3)  // several whole spins
    ->Unit(benchmark::kMicrosecond);

// One scene step of exactly one fixed step while the three reels run at top
// speed on the machine screen; with argument 0 the step is of zero length,
// which leaves the frame updates and routines alone: the difference is the
// fixed step of the reels.
void BM_FixedStepOfRunningReels(benchmark::State& state) {
  const bool fixedStep = state.range(0) != 0;
  testing::GameFixture fixture(DesignScreen());
  Game& game = fixture.Launch();
  // Started without a brake, the reels run for ever.
  for (Reel* reel : game.reels) reel->SpinReel(0);
  fixture.Run(1);  // past the kick-off: all at top speed
  Scene& scene = fixture.scene();
  const float step = fixedStep ? scene.time().fixedDeltaTime : 0.0f;
  for (auto _ : state) scene.Step(step);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(fixedStep ? "one fixed step" : "no fixed step");
}
BENCHMARK(BM_FixedStepOfRunningReels)
    ->ArgName("fixed_step")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace briskal

BENCHMARK_MAIN();
