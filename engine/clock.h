#pragma once

#include <chrono>

namespace briskal {

using UtcTime = std::chrono::system_clock::time_point;

// Wall-clock time for bonus countdowns and reminders. Injected, so a test can move it.
class Clock {
 public:
  virtual ~Clock() = default;
  [[nodiscard]] virtual UtcTime UtcNow() const = 0;
  // Offset of local time from UTC at the given moment.
  [[nodiscard]] virtual std::chrono::seconds LocalOffset(UtcTime at) const = 0;

  [[nodiscard]] std::chrono::local_time<UtcTime::duration> LocalNow() const {
    const UtcTime now = UtcNow();
    return std::chrono::local_time<UtcTime::duration>{(now + LocalOffset(now)).time_since_epoch()};
  }
};

class SystemClock final : public Clock {
 public:
  [[nodiscard]] UtcTime UtcNow() const override { return std::chrono::system_clock::now(); }
  [[nodiscard]] std::chrono::seconds LocalOffset(UtcTime at) const override;
};

// A clock that stands still until a test moves it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(UtcTime start, std::chrono::seconds offset = {})
      : now_(start), offset_(offset) {}
  [[nodiscard]] UtcTime UtcNow() const override { return now_; }
  [[nodiscard]] std::chrono::seconds LocalOffset(UtcTime) const override { return offset_; }
  void Set(UtcTime now) { now_ = now; }
  void Advance(UtcTime::duration by) { now_ += by; }
  void SetLocalOffset(std::chrono::seconds offset) { offset_ = offset; }

 private:
  UtcTime now_;
  std::chrono::seconds offset_;
};

}  // namespace briskal
