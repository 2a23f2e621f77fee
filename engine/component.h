#pragma once

#include <cstdint>
#include <vector>

#include "engine/routine.h"

namespace briskal {

class GameObject;
class Scene;
struct Time;

// Behaviour attached to a scene object. The engine calls the hooks through
// non-virtual wrappers that keep the bookkeeping, so an override never has to
// call its base.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  [[nodiscard]] GameObject& gameObject() const noexcept { return *gameObject_; }
  [[nodiscard]] Scene& scene() const noexcept;
  [[nodiscard]] const Time& time() const noexcept;

  [[nodiscard]] bool enabled() const noexcept { return enabled_; }
  void SetEnabled(bool enabled) noexcept { enabled_ = enabled; }
  // Enabled, and its object and every parent active.
  [[nodiscard]] bool isActiveAndEnabled() const noexcept;

  // Runs the routine up to its first wait and keeps it until it finishes, is
  // stopped, or this component ends. Not started on an inactive object.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  [[nodiscard]] bool HasRoutines() const noexcept;
  [[nodiscard]] bool isRunning() const noexcept { return callDepth_ > 0; }

 protected:
  // Creation: right after the component is added; the object is reachable.
  virtual void OnCreate() {}
  // Before the first frame or fixed update of this component.
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  // The application goes to the background (true) or comes back (false).
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  struct RunningRoutine {
    Routine routine;
    RoutineId id;
    bool stopped = false;
  };

  void Attach(GameObject& owner) noexcept { gameObject_ = &owner; }
  // Marks an engine call into this component as running for its duration.
  class Call {
   public:
    explicit Call(Component& c) noexcept : c_(c) { ++c_.callDepth_; }
    ~Call() { --c_.callDepth_; }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

   private:
    Component& c_;
  };

  void RunCreate() {
    const Call call(*this);
    OnCreate();
  }
  void RunStart();
  void RunUpdate() {
    const Call call(*this);
    OnUpdate();
  }
  void RunFixedUpdate() {
    const Call call(*this);
    OnFixedUpdate();
  }
  void RunPause(bool paused) {
    const Call call(*this);
    OnPause(paused);
  }
  void RunDestroy();
  void ResumeRoutines(double now, std::int64_t frame);
  void Resume(Routine::Handle handle);
  void DropStoppedRoutines();

  GameObject* gameObject_ = nullptr;
  std::uint64_t serial_ = 0;  // given by the scene, never reused, unlike an address
  bool enabled_ = true;
  bool started_ = false;
  bool destroyed_ = false;
  // Hooks or routines of this component on the stack: while any runs, neither
  // the component nor a routine's frame is freed under its feet.
  int callDepth_ = 0;
  std::uint64_t nextRoutineId_ = 1;
  std::vector<RunningRoutine> routines_;
};

}  // namespace briskal
