// One frame of the interface, update and draw, on the software renderer at
// 640 x 1136: a still scene of about 150 pictures and 40 labels, the same
// with every label changing each frame, and the real machine screen. The
// counters give the textures made per frame: none while nothing changes.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "platform/desktop_resources.h"
#include "platform/render/headless_renderer.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

constexpr int kImages = 150;
constexpr int kLabels = 40;

struct BusyScene {
  DesktopResources resources{DesktopResources::DefaultAssetsDir()};
  Scene scene;
  HeadlessRenderer renderer{resources};
  std::vector<Text*> labels;

  BusyScene() {
    GameObject& bg = scene.CreateObject("BG");
    bg.size = {640, 1136};
    Image& pattern = bg.AddComponent<Image>();
    pattern.sprite = resources.LoadSprite("Images/pattern");
    pattern.type = ImageType::kTiled;
    GameObject& machine = scene.CreateObject("Machine", &bg);
    machine.AddComponent<Image>().sprite = resources.LoadSprite("Images/bg");
    machine.GetComponent<Image>()->SetNativeSize();

    // Symbol cells in a grid, with a few sliced boxes among them.
    for (int i = 2; i < kImages; ++i) {
      GameObject& cell = scene.CreateObject("Cell", &machine);
      Image& image = cell.AddComponent<Image>();
      if (i % 10 == 0) {
        image.sprite = resources.LoadSprite("Images/number_bg");
        image.type = ImageType::kSliced;
        cell.size = {150, 55};
      } else {
        image.sprite = resources.LoadSprite("Images/item_" + std::to_string(i % 9));
        cell.size = {60, 45};
      }
      cell.localPosition = {static_cast<float>(i % 10) * 62 - 280,
                            static_cast<float>(i / 10) * 70 - 500, 0};
    }
    for (int i = 0; i < kLabels; ++i) {
      GameObject& label = scene.CreateObject("Label", &machine);
      label.size = {200, 50};
      label.localPosition = {static_cast<float>(i % 4) * 150 - 225,
                             static_cast<float>(i / 4) * 100 - 450, 0};
      Text& text = label.AddComponent<Text>();
      const bool digits = i % 2 == 0;
      text.font = digits ? "Fonts/Digital-7MonoA" : "Fonts/Rambla-Bold";
      text.text = digits ? "1,234" : "CREDITS";
      text.fontSize = text.bestFitMaxSize = digits ? 45 : 25;
      text.bestFit = true;
      text.alignment = TextAnchor::kMiddleCenter;
      if (digits) label.AddComponent<Outline>().effectColor = {0.6f, 0, 0, 1};
      labels.push_back(&text);
    }
    Frame();  // every texture made once
  }

  void Frame() {
    scene.Step(1.0f / 60);
    renderer.Render(scene);
  }
};

void ReportBuilds(benchmark::State& state, HeadlessRenderer& renderer, std::int64_t before) {
  state.counters["texture_builds_per_frame"] =
      benchmark::Counter(static_cast<double>(renderer.renderer().textureBuilds() - before),
                         benchmark::Counter::kAvgIterations);
}

void BM_StillFrame(benchmark::State& state) {
  BusyScene busy;
  const auto before = busy.renderer.renderer().textureBuilds();
  for (auto _ : state) busy.Frame();
  ReportBuilds(state, busy.renderer, before);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond);

// The cost of a frame that paints everything, as after a resize or a screen change.
void BM_StillFrameFullRepaint(benchmark::State& state) {
  BusyScene busy;
  for (auto _ : state) {
    busy.renderer.renderer().Invalidate();
    busy.Frame();
  }
}
BENCHMARK(BM_StillFrameFullRepaint)->Unit(benchmark::kMillisecond);

void BM_EveryLabelChanging(benchmark::State& state) {
  BusyScene busy;
  const auto before = busy.renderer.renderer().textureBuilds();
  long long n = 0;
  for (auto _ : state) {
    ++n;
    for (Text* text : busy.labels) text->text = std::to_string(1000 + (n * 37) % 9000);
    busy.Frame();
  }
  ReportBuilds(state, busy.renderer, before);
}
BENCHMARK(BM_EveryLabelChanging)->Unit(benchmark::kMillisecond);

// The real start scene: the machine screen as the player first sees it, its
// glow pulsing; with the argument 1 every frame is painted whole.
void BM_MachineScreenFrame(benchmark::State& state) {
  testing::GameFixture fixture({.screenWidth = 640, .screenHeight = 1136, .dpi = 326});
  fixture.Launch();
  HeadlessRenderer renderer(fixture.resources());
  renderer.Render(fixture.scene());
  const auto before = renderer.renderer().textureBuilds();
  for (auto _ : state) {
    if (state.range(0)) renderer.renderer().Invalidate();
    fixture.Step();
    renderer.Render(fixture.scene());
  }
  ReportBuilds(state, renderer, before);
}
BENCHMARK(BM_MachineScreenFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace briskal

BENCHMARK_MAIN();
