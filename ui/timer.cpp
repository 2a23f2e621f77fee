/*
 * Runs a countdown that works out the time left from the clock on each refresh, so skipped frames
 * cause no drift. SetTimer starts it, OnUpdate refreshes and ends it, and Reset passes the stored
 * settings through SetTimer again. The status is set before the action runs, so a restart made by
 * the action is not overwritten.
 */
#include "ui/timer.h"

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui/text.h"
#include "ui/display_format.h"

namespace briskal {

std::int64_t ToTicks(UtcTime at) {
  using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
  return std::chrono::floor<Ticks>(at.time_since_epoch()).count();
}

void Timer::SetTimer(UtcTime target, Text* text, Action callback, std::string prefix,
                     std::string format) {
  _target = target;
  _text = text;
  textObjectId_ = text ? text->gameObject().id() : 0;
  _callback = std::move(callback);
  _prefix = std::move(prefix);
  _format = std::move(format);
  const std::int64_t now = NowTicks();
  const std::int64_t left = ToTicks(_target) - now;
  if (left <= 0) {
    // Already due: the label keeps whatever it shows.
    _status = -1;
    // Runs inside SetTimer, before the caller gets control back.
    RunCallback();
    return;
  }
  _ticks = now;
  _status = 1;
  Show(left);
}

void Timer::Reset(UtcTime target) {
  if (_status == 0) return;
  // The stored action and texts are passed as copies, so SetTimer can safely move them into the
  // same fields.
  SetTimer(target, Label(), _callback, _prefix, _format);
}

void Timer::OnUpdate() {
  if (_status != 1) return;
  // Whole seconds are compared: going from 19,999,999 to 20,000,000 ticks is enough for a refresh.
  const std::int64_t now = NowTicks();
  // Once per UTC second; a clock set back waits until it passes this second again.
  if (_ticks / kTicksPerSecond >= now / kTicksPerSecond) return;
  _ticks = now;
  const std::int64_t left = ToTicks(_target) - _ticks;
  if (left <= 0) {
    if (Text* label = Label()) label->text.clear();
    _status = -1;
    RunCallback();
    return;
  }
  Show(left);
}

std::int64_t Timer::NowTicks() const {
  return ToTicks(clock_.UtcNow());
}

void Timer::Show(std::int64_t left) {
  if (Text* label = Label()) label->text = _prefix + FormatTimeSpan(left, _format);
}

Text* Timer::Label() const noexcept {
  // The id is checked before the pointer is handed out, since the label's object may be gone.
  return _text && scene().IsAlive(textObjectId_) ? _text : nullptr;
}

void Timer::RunCallback() {
  if (_callback) {
    const Action callback = _callback;  // the action may set this countdown again
    callback();
  }
}

}  // namespace briskal
