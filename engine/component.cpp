/*
 * Runs a component's hooks and coroutines under a call depth count. StartRoutine runs a routine to
 * its first wait, where a Wait or WaitUntilDone stores in the promise when it may go on;
 * ResumeRoutines later resumes what is due. Stopping only marks an entry, and DropStoppedRoutines
 * frees marked and finished ones once no counted call is on the stack.
 */
#include "engine/component.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace briskal {

Component::~Component() = default;

Scene& Component::scene() const noexcept {
  return gameObject_->scene();
}

const Time& Component::time() const noexcept {
  return gameObject_->scene().time();
}

bool Component::isActiveAndEnabled() const noexcept {
  return enabled_ && !destroyed_ && gameObject_->activeInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
  const RoutineId id{nextRoutineId_++};
  // The id is used up even when the routine is refused, and then matches no entry.
  if (routine.done() || destroyed_ || !gameObject_->activeInHierarchy()) return id;
  const Routine::Handle handle = routine.handle();
  handle.promise().owner = this;
  // Listed before its first run, so a StopAllRoutines from inside the routine reaches it.
  routines_.push_back({std::move(routine), id});
  Resume(handle);
  DropStoppedRoutines();
  return id;
}

void Component::StopRoutine(RoutineId id) {
  for (auto& running : routines_)
    if (running.id == id) running.stopped = true;
  DropStoppedRoutines();
}

void Component::StopAllRoutines() {
  for (auto& running : routines_) running.stopped = true;
  DropStoppedRoutines();
}

bool Component::HasRoutines() const noexcept {
  return std::any_of(routines_.begin(), routines_.end(),
                     [](const RunningRoutine& r) { return !r.stopped && !r.routine.done(); });
}

void Component::RunStart() {
  const Call call(*this);
  started_ = true;
  OnStart();
}

void Component::RunDestroy() {
  // Set first, so that a StartRoutine from OnDestroy is refused.
  destroyed_ = true;
  StopAllRoutines();
  OnDestroy();
}

void Component::Resume(Routine::Handle handle) {
  const Call call(*this);
  handle.resume();
}

void Component::ResumeRoutines(double now, std::int64_t frame) {
  // Routines started while resuming join the list but wait for a later frame.
  const std::size_t end = routines_.size();
  // Goes by index because a resumed routine may start others and make the vector reallocate.
  for (std::size_t i = 0; i < end; ++i) {
    if (routines_[i].stopped || routines_[i].routine.done()) continue;
    const Routine::Handle handle = routines_[i].routine.handle();
    auto& promise = handle.promise();
    // The tolerance keeps a wait of exactly N frames from slipping by one on rounding.
    if (promise.wakeFrame > frame || promise.wakeTime > now + 1e-6) continue;
    // Unfinished work holds the routine back even when its time and frame have come.
    if (promise.work && !promise.work->done()) continue;
    promise.work.reset();
    Resume(handle);
    // The routine just resumed may have ended this component or deactivated its object; the rest
    // must not run then.
    if (destroyed_ || !gameObject_->activeInHierarchy()) break;
  }
  DropStoppedRoutines();
}

void Component::DropStoppedRoutines() {
  if (callDepth_ > 0) return;
  std::erase_if(routines_, [](const RunningRoutine& r) { return r.stopped || r.routine.done(); });
}

void Wait::await_suspend(Routine::Handle routine) const noexcept {
  auto& promise = routine.promise();
  const Time& time = promise.owner->time();
  promise.wakeTime = time.time + static_cast<double>(seconds_);
  // Even a wait of zero seconds set in frame 10 gets wakeFrame 11, so it cannot resume within the
  // same frame.
  promise.wakeFrame = time.frameCount + 1;
}

void WaitUntilDone::await_suspend(Routine::Handle routine) noexcept {
  auto& promise = routine.promise();
  const Time& time = promise.owner->time();
  promise.wakeTime = time.time;
  promise.wakeFrame = time.frameCount + 1;
  promise.work = std::move(work_);
}

}  // namespace briskal
