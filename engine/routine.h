#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "engine/coroutine.h"

namespace briskal {

class Component;

// Work that ends outside the scene, such as a web request. The scene asks
// whether it is done between frames, on the main thread.
class OutsideWork {
 public:
  virtual ~OutsideWork() = default;
  [[nodiscard]] virtual bool done() const noexcept = 0;
};

// A resumable sequence started on a component:
//
//   Routine Blink(float delay) { co_await Wait(delay); ... }
//   StartRoutine(Blink(0.5f));
//
// The body runs at once up to its first wait; the scene resumes it between
// frames once the wait has run out. It belongs to its component and ends with it.
// It may also wait for outside work: `co_await WaitUntilDone(request);`.
class Routine {
 public:
  struct promise_type {
    Component* owner = nullptr;
    double wakeTime = 0;                      // game time from which it may resume
    std::int64_t wakeFrame = 0;               // never resumes in the frame it started waiting
    std::shared_ptr<const OutsideWork> work;  // and not before this is done

    Routine get_return_object() noexcept {
      return Routine{coroutine_handle<promise_type>::from_promise(*this)};
    }
    suspend_always initial_suspend() noexcept { return {}; }
    suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  [[nodiscard]] Handle handle() const noexcept { return handle_; }
  [[nodiscard]] bool done() const noexcept { return !handle_ || handle_.done(); }

 private:
  explicit Routine(Handle handle) noexcept : handle_(handle) {}
  void Reset() noexcept {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  Handle handle_;
};

// Suspends the routine for the given seconds of game time; zero or less waits
// for the next frame.
class Wait {
 public:
  explicit Wait(float seconds) noexcept : seconds_(seconds) {}
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) const noexcept;
  void await_resume() const noexcept {}

 private:
  float seconds_;
};

// Suspends the routine until the work is done, from the next frame on.
// (Hand it a handle, not a lambda: g++ 12 frees a lambda's captures twice
// when the lambda is made inside a co_await expression.)
class WaitUntilDone {
 public:
  explicit WaitUntilDone(std::shared_ptr<const OutsideWork> work) noexcept
      : work_(std::move(work)) {}
  [[nodiscard]] bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) noexcept;
  void await_resume() const noexcept {}

 private:
  std::shared_ptr<const OutsideWork> work_;
};

// Identifies a started routine so that it can be stopped alone.
enum class RoutineId : std::uint64_t {};

}  // namespace briskal
