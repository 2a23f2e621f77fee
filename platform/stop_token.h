#pragma once

#include <atomic>
#include <memory>
#include <utility>

namespace briskal {

// A request to stop, shared by whoever asks and the work that heeds it: the
// standard library's stop_token, which the browser build's library lacks.
class StopToken {
 public:
  StopToken() = default;  // never asked to stop
  [[nodiscard]] bool stop_requested() const noexcept {
    return flag_ && flag_->load(std::memory_order_relaxed);
  }

 private:
  friend class StopSource;
  explicit StopToken(std::shared_ptr<const std::atomic<bool>> flag) noexcept
      : flag_(std::move(flag)) {}
  std::shared_ptr<const std::atomic<bool>> flag_;
};

class StopSource {
 public:
  [[nodiscard]] StopToken token() const { return StopToken(flag_); }
  void request_stop() noexcept { flag_->store(true, std::memory_order_relaxed); }

 private:
  std::shared_ptr<std::atomic<bool>> flag_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace briskal
