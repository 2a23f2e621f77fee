// The notification schedule on disk: what the window loop's once-a-second
// look at it costs, and what a pause costs that rewrites every reminder.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/scene.h"
#include "persistence/notification_channel.h"
#include "platform/local_notifications.h"
#include "tests/support/game_fixture.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using namespace std::chrono;
using testing::GameFixture;

class NoDisplay final : public NotificationDisplay {
 public:
  void Show(std::string_view, std::string_view) override {}
};

// A schedule of every id the game uses, none of them due.
void FillSchedule(LocalNotifications& service, const Clock& clock) {
  service.RegisterChannel(DefaultNotificationChannel());
  Notification n;
  n.title = "💎Time for a BIG WIN💰💰!";
  n.text = "Tap to Play 💎BRISKAL SLOTS!";
  n.fireTime = floor<seconds>(clock.LocalNow()) + days{3};
  for (int id = 1; id <= 28; ++id) service.Send(n, kDefaultChannelId, id);
}

void BM_LookForDueNotifications(benchmark::State& state) {
  const testing::TempDirectory directory;
  const ServicesDatabase database = ServicesDatabase::Open(directory.path());
  const SystemClock clock;
  NoDisplay display;
  LocalNotifications service(database, clock, display);
  FillSchedule(service, clock);
  for (auto _ : state) service.DeliverDue();
}
BENCHMARK(BM_LookForDueNotifications)->UseRealTime();

// The game going to the background with every reminder already scheduled:
// each is asked for and updated in place, on disk.
void BM_PauseOnDisk(benchmark::State& state) {
  const testing::TempDirectory directory;
  const ServicesDatabase database = ServicesDatabase::Open(directory.path());
  testing::GameFixture fixture;
  NoDisplay display;
  LocalNotifications service(database, fixture.clock(), display);
  FillSchedule(service, fixture.clock());
  // The start scene over the fixture's doubles, but this schedule.
  fixture.Use<NotificationService>(service);
  fixture.Launch();
  Scene& scene = fixture.scene();
  for (auto _ : state) {
    if (state.range(0)) {
      const auto batch = service.BeginBatch();
      scene.SetPaused(true);
    } else {
      scene.SetPaused(true);
    }
  }
}
// 0: every write commits by itself; 1: in one batch, as the application does.
BENCHMARK(BM_PauseOnDisk)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace briskal

BENCHMARK_MAIN();
