// CPU time of a start in-process: building the start scene (the creation
// hooks) and its first frame (the start hooks: the saved state, both screens,
// the sign-in), on an empty and on a filled store, over the test doubles;
// then the first frame drawn, where a start spends nearly all its time.

#include <benchmark/benchmark.h>

#include "core/game.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/raster_cache.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using testing::GameFixture;

// A player some way in: every key the start reads holds a value.
void FillStore(GameFixture& fixture) {
  SecurityPlayerPrefs& prefs = fixture.prefs();
  prefs.SetString("isSound", "True");
  prefs.SetString("isReview", "False");
  prefs.SetString("hourly", "2024-03-10 12:44:56");
  prefs.SetString("daily", "2024-03-10 13:34:56");
  prefs.SetString("ad", "2024-03-10 12:34:56");
  prefs.SetLong("SpinCount", 1234);
  prefs.SetLong("Credit", 5'000'000'000);
  prefs.SetInt("Bet", 2);
  prefs.SetLong("WinAll", 987'654);
  prefs.SetString("Reel", "12|4|27");
  prefs.SetInt("OpenCount1.2", 41);
  prefs.SetString("Banner1.2", "2024-03-10 08:00:00");
}

void BM_BuildStartScene(benchmark::State& state) {
  GameFixture fixture;
  for (auto _ : state) benchmark::DoNotOptimize(&fixture.Build());
}
BENCHMARK(BM_BuildStartScene)->Unit(benchmark::kMicrosecond);

// Argument 1: a filled store; 0: an empty one, the very first launch. A
// filled store also counts the launches, so the banner request is made.
void BM_LaunchToFirstFrame(benchmark::State& state) {
  GameFixture fixture;
  for (auto _ : state) {
    state.PauseTiming();
    fixture.Quit();
    fixture.store().DeleteAll();
    if (state.range(0) != 0) FillStore(fixture);
    state.ResumeTiming();
    benchmark::DoNotOptimize(&fixture.Launch());
  }
}
BENCHMARK(BM_LaunchToFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The launched machine screen's first frame on a fresh renderer, at the
// design's 640 x 1136: argument 0 rasterises every picture, as the very
// first start does; 1 takes them from the raster cache an earlier start
// left, as every later one does. Fonts are opened and labels drawn in both.
void BM_FirstFrameDrawn(benchmark::State& state) {
  GameFixture fixture(testing::DesignScreen());
  fixture.Launch();
  const testing::TempDirectory cacheDir;
  const RasterCache rasters = state.range(0) != 0 ? RasterCache(cacheDir.path()) : RasterCache();
  HeadlessRenderer(fixture.resources(), 640, 1136, rasters).Render(fixture.scene());  // fills it
  for (auto _ : state) {
    HeadlessRenderer renderer(fixture.resources(), 640, 1136, rasters);
    renderer.Render(fixture.scene());
    benchmark::DoNotOptimize(renderer.Pixel(320, 568));
  }
}
BENCHMARK(BM_FirstFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace briskal

BENCHMARK_MAIN();
