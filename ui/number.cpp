#include "ui/number.h"

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "ui/display_format.h"

namespace briskal {
namespace {

// The amount one counting step adds when `left` remains: big jumps first, the
// last ten units one by one, and no step past the target.
[[nodiscard]] std::int64_t StepFor(std::int64_t left) noexcept {
  if (left > 1000) return 321;
  if (left > 100) return 31;
  if (left > 50) return 13;
  if (left >= 11) return 3;
  return 1;
}

}  // namespace

void Number::SetNumber(std::int64_t number) {
  _current = number;
  _number = number;
  FindText();
  Show();
}

void Number::SetNumberWithAnimation(std::int64_t number, Action callback) {
  _number = number;
  FindText();
  if (number < _current) {
    _current = number;
    Show();
    if (callback) callback();
    return;
  }
  _callback = std::move(callback);
}

void Number::OnUpdate() {
  timer = (timer + 1) % 6;
  if (timer != 0) return;
  if (_current >= _number) return;
  _current += StepFor(_number - _current);
  Show();
  if (_audio) _audio();
  if (_current == _number) Complete();
}

void Number::Finish() {
  if (_current >= _number) return;
  _current = _number;
  Show();
  Complete();
}

void Number::Complete() {
  if (!_callback) return;
  // A copy: the action may hand this counter a new target and action.
  const Action callback = _callback;
  callback();
}

void Number::FindText() {
  if (!_text) _text = gameObject().GetComponent<Text>();
}

void Number::Show() {
  if (_text) _text->text = FormatN0(_current);
}

}  // namespace briskal
