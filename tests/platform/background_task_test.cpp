// Work off the frame loop: its result comes to the main thread once done,
// and dropping the task stops the work and waits for it.

#include "platform/background_task.h"
#include "platform/stop_token.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace briskal {
namespace {

TEST(BackgroundTaskTest, HandsItsResultOverOnceAndOnlyOnce) {
  std::atomic<bool> go = false;
  const auto task = BackgroundTask<std::string>::Start([&](StopToken) {
    while (!go) std::this_thread::yield();
    return std::string("decoded");
  });
  EXPECT_FALSE(task->done());
  EXPECT_EQ(task->Take(), std::nullopt) << "nothing before it is done";
  go = true;
  while (!task->done()) std::this_thread::yield();
  EXPECT_EQ(task->Take(), "decoded");
  EXPECT_EQ(task->Take(), std::nullopt) << "taken once";
}

TEST(BackgroundTaskTest, DroppedWhileAtWorkItAsksTheWorkToStopAndWaitsForIt) {
  std::atomic<bool> started = false;
  auto finished = std::make_shared<std::atomic<bool>>(false);
  auto task = BackgroundTask<int>::Start([&, finished](StopToken stop) {
    started = true;
    // Work that would never end unless asked to.
    while (!stop.stop_requested()) std::this_thread::yield();
    *finished = true;
    return 0;
  });
  while (!started) std::this_thread::yield();
  task.reset();
  EXPECT_TRUE(*finished) << "the work ended before the task was gone";
}

}  // namespace
}  // namespace briskal
