#pragma once

#include <cstdint>
#include <functional>

#include "engine/component.h"

namespace briskal {

class Text;

// Shows an amount on the label of its object and counts up to a higher one in
// visible steps, one step every sixth frame.
class Number : public Component {
 public:
  using Action = std::function<void()>;

  // Shows `number` at once: no counting, no actions.
  void SetNumber(std::int64_t number);
  // Counts up to `number`, or drops to it at once (running `callback` then) when it is lower.
  void SetNumberWithAnimation(std::int64_t number, Action callback);
  // Cuts a count short: shows the target at once and runs the pending
  // completion as the last step would, without the step's sound. At rest it
  // does nothing.
  void Finish();
  // Run after every counting step (the credit sound).
  void SetAudio(Action audio) { _audio = std::move(audio); }

  [[nodiscard]] std::int64_t current() const noexcept { return _current; }
  [[nodiscard]] bool isCounting() const noexcept { return _current < _number; }

 protected:
  void OnUpdate() override;

 private:
  void FindText();
  void Show();
  void Complete();

  std::int64_t _number = 0;
  std::int64_t _current = 0;
  std::int32_t timer = 0;
  Text* _text = nullptr;
  Action _audio;
  Action _callback;
};

}  // namespace briskal
