/*
 * Keeps one waiting action and its time limit, with Run as the common way out.
 */
#include "services/pending_action.h"

#include <utility>

namespace briskal {

void PendingAction::Begin(std::function<void()> action) {
  Run();
  action_ = std::move(action);
  if (action_) limit_ = owner_->StartRoutine(RunAfterLimit());
}

void PendingAction::Appeared() {
  StopLimit();
}

void PendingAction::Run() {
  StopLimit();
  if (auto action = std::exchange(action_, {})) action();
}

Routine PendingAction::RunAfterLimit() {
  co_await Wait(kAppearLimit);
  // Forgotten first, or StopLimit inside Run would stop the routine that is running here.
  limit_.reset();
  Run();
}

void PendingAction::StopLimit() {
  if (const auto limit = std::exchange(limit_, std::nullopt)) owner_->StopRoutine(*limit);
}

}  // namespace briskal
