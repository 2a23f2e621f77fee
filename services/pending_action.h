#pragma once

#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/routine.h"

namespace briskal {

// What to run when one interstitial show is finished with: the caller's way
// back, usually the removal of the screen that asked for the show. It runs
// exactly once: when the show ends or fails, when a later show takes its
// place, or when the advertisement has not appeared within kAppearLimit
// seconds, since a network may stay silent about one that never appeared.
class PendingAction {
 public:
  static constexpr float kAppearLimit = 5;

  // The time limit runs as a routine of `owner`, which must outlive this.
  explicit PendingAction(Component& owner) noexcept : owner_(&owner) {}
  PendingAction(const PendingAction&) = delete;
  PendingAction& operator=(const PendingAction&) = delete;

  // Takes the action of a new show and starts its time limit. The action of
  // an earlier show still waiting runs first.
  void Begin(std::function<void()> action);
  // The advertisement is on screen: its own end will follow, so the limit stops.
  void Appeared();
  // Runs the action if one waits. It is forgotten first, so an action that
  // starts another show runs once all the same.
  void Run();
  [[nodiscard]] bool pending() const noexcept { return static_cast<bool>(action_); }

 private:
  Routine RunAfterLimit();
  void StopLimit();

  Component* owner_;
  std::function<void()> action_;
  std::optional<RoutineId> limit_;
};

}  // namespace briskal
