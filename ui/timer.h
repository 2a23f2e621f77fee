#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/clock.h"
#include "engine/component.h"

namespace briskal {

class Text;

// A UTC moment in the 100 ns ticks since the Unix epoch that time-span texts count.
[[nodiscard]] std::int64_t ToTicks(UtcTime at);

// Shows the time left until a UTC moment on a label, refreshed as each UTC
// second begins, and runs an expiry action once the moment has come. Hidden,
// it stands still and catches up on its first visible frame.
class Timer : public Component {
 public:
  using Action = std::function<void()>;

  explicit Timer(const Clock& clock) noexcept : clock_(clock) {}

  // `format` is a time-span format such as "hh\:mm\:ss" or "mm\:ss".
  void SetTimer(UtcTime target, Text* text, Action callback, std::string prefix,
                std::string format);
  // Restarts with a new target, keeping label, action, prefix and format; a
  // countdown that was never set ignores it.
  void Reset(UtcTime target);

  // 0: never set, 1: running, -1: expired.
  [[nodiscard]] std::int32_t status() const noexcept { return _status; }

 protected:
  void OnUpdate() override;

 private:
  [[nodiscard]] std::int64_t NowTicks() const;
  void Show(std::int64_t left);
  void RunCallback();
  [[nodiscard]] Text* Label() const noexcept;

  const Clock& clock_;
  UtcTime _target;
  Text* _text = nullptr;
  std::uint64_t textObjectId_ = 0;  // the label may sit on another object and go first
  std::int32_t _status = 0;
  // UTC time of the last refresh, in 100 ns ticks since the Unix epoch (a whole second).
  std::int64_t _ticks = 0;
  std::string _prefix;
  std::string _format;
  Action _callback;
};

}  // namespace briskal
