#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "engine/routine.h"
#include "platform/stop_token.h"

namespace briskal {

// Slow work (decoding a download) off the frame loop: the work runs on a
// thread of its own and a routine waits for it with WaitUntilDone, taking
// the result on the main thread. Dropping the task asks the work to stop,
// through its stop token, and waits for it: work that heeds the token ends
// at once, so the game quits at once while it runs. The browser build has
// no threads: there the work runs when the task is made.
template <class Result>
class BackgroundTask final : public OutsideWork {
 public:
  using Work = std::function<Result(StopToken)>;

  [[nodiscard]] static std::shared_ptr<BackgroundTask> Start(Work work) {
    auto task = std::shared_ptr<BackgroundTask>(new BackgroundTask);
#ifdef __EMSCRIPTEN__
    task->Finish(work(StopToken{}));
#else
    // The thread keeps only the task's own state, never the task.
    task->thread_ = std::thread([state = task.get(), stop = task->stop_.token(),
                                 work = std::move(work)] { state->Finish(work(stop)); });
#endif
    return task;
  }

  BackgroundTask(const BackgroundTask&) = delete;
  BackgroundTask& operator=(const BackgroundTask&) = delete;
  ~BackgroundTask() override {
#ifndef __EMSCRIPTEN__
    stop_.request_stop();
    if (thread_.joinable()) thread_.join();
#endif
  }

  [[nodiscard]] bool done() const noexcept override {
    return done_.load(std::memory_order_acquire);
  }
  // The result, once done; taken once.
  [[nodiscard]] std::optional<Result> Take() {
    if (!done()) return std::nullopt;
    return std::exchange(result_, std::nullopt);
  }

 private:
  BackgroundTask() = default;
  void Finish(Result result) {
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
  }

  std::optional<Result> result_;
  std::atomic<bool> done_ = false;
#ifndef __EMSCRIPTEN__
  StopSource stop_;
  std::thread thread_;
#endif
};

}  // namespace briskal
