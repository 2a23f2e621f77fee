#pragma once

// A session bus of a test's own (dbus-daemon) with a stand-in for the
// desktop's notification service on it, which records what it is asked to
// show: a program given `address()` as DBUS_SESSION_BUS_ADDRESS shows its
// notifications here.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/child_process.h"

namespace briskal::testing {

class NotificationServer {
 public:
  struct Shown {
    std::string application;
    std::string icon;
    std::string summary;
    std::string body;
  };

  NotificationServer();
  ~NotificationServer();
  NotificationServer(const NotificationServer&) = delete;
  NotificationServer& operator=(const NotificationServer&) = delete;

  // dbus-daemon is there and the service owns its name on the bus.
  [[nodiscard]] bool ready() const noexcept { return ready_; }
  [[nodiscard]] const std::string& address() const noexcept { return address_; }

  // Whether the service says it reads the body as markup.
  void SetBodyMarkup(bool markup) noexcept { bodyMarkup_ = markup; }
  [[nodiscard]] std::vector<Shown> shown() const;
  // Waits until at least `count` were shown; what was shown by then.
  std::vector<Shown> WaitForShown(std::size_t count, std::chrono::milliseconds patience) const;

 private:
  struct Loop;
  void Serve();

  std::optional<ChildProcess> bus_;
  std::string address_;
  std::thread thread_;
  Loop* loop_ = nullptr;  // owned by the serving thread while it runs
  bool ready_ = false;
  std::atomic<bool> bodyMarkup_ = false;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  bool started_ = false;
  std::vector<Shown> shown_;
};

}  // namespace briskal::testing
