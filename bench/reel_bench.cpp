// CPU time of the reels' fixed step: three reels of 30 cells running at top speed.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/pay_rules.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/sprite.h"
#include "reels/reel.h"

namespace briskal {
namespace {

GameObject& MakePicture(Scene& scene, const std::string& name, const std::string& file,
                        Color color) {
  GameObject& object = scene.CreateObject(name);
  Image& image = object.AddComponent<Image>();
  image.sprite = std::make_shared<const Sprite>(Sprite{file, {76, 76}, {}, nullptr});
  image.color = color;
  image.SetNativeSize();
  return object;
}

// Argument 1: the reels spin; 0: they stand, which leaves the scene's own cost per step.
void BM_ThreeReelsFixedStep(benchmark::State& state) {
  const bool spinning = state.range(0) != 0;
  Scene scene;
  const PictureMaker maker = [&scene](const std::string& name, const std::string& file,
                                      Color color) -> GameObject& {
    return MakePicture(scene, name, file, color);
  };
  for (int i = 0; i < REEL_COUNT; ++i) {
    GameObject& object = scene.CreateObject("Reel_" + std::to_string(i));
    Reel& reel = object.AddComponent<Reel>(maker);
    reel.InitReel(i, REEL_STRIPS[static_cast<std::size_t>(i)], 0);
    if (spinning) reel.SpinReel(0);
  }
  // Past the start: every reel at top speed, wrapping a cell every six steps.
  for (int f = 0; f < 60; ++f) scene.Step(1.0f / 60.0f);

  // One frame of exactly one fixed step; the idle cells' frame updates come with it.
  const float step = scene.time().fixedDeltaTime;
  for (auto _ : state) scene.Step(step);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(spinning ? "spinning" : "standing");
}
BENCHMARK(BM_ThreeReelsFixedStep)->ArgName("spinning")->Arg(1)->Arg(0);

}  // namespace
}  // namespace briskal

BENCHMARK_MAIN();
