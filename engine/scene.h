#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/time.h"

namespace briskal {

// The world of scene objects and the heartbeat that drives their components.
class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

  // First active object of that name, depth-first in drawing order.
  [[nodiscard]] GameObject* Find(std::string_view name) const noexcept;
  // The top-level objects, in drawing order, are the children of this root.
  [[nodiscard]] GameObject& root() noexcept { return *root_; }
  [[nodiscard]] const GameObject& root() const noexcept { return *root_; }
  [[nodiscard]] bool IsAlive(std::uint64_t objectId) const noexcept {
    return objects_.contains(objectId);
  }

  // At the end of this frame.
  void Destroy(GameObject& object);
  // At the end of the first frame whose game time reaches now + delay.
  void Destroy(GameObject& object, float delaySeconds);
  // Now; deferred to the end of the frame while a hook or routine of a
  // component below is running (a component may destroy its own object).
  void DestroyImmediate(GameObject& object);
  // Removes one component, leaving its object as it stands, at the end of the
  // first frame whose game time reaches now + delay.
  void Destroy(Component& component, float delaySeconds);

  // One frame: start hooks, fixed steps, frame updates, routines, destruction.
  void Step(float frameSeconds);
  // The application goes to the background (true) or comes back (false).
  void SetPaused(bool paused);

  // The player asked for still highlights in place of flashes, pulses and
  // pops; the effects that flash, pulse or pop look here.
  void SetReducedMotion(bool reduced) noexcept { reducedMotion_ = reduced; }
  [[nodiscard]] bool reducedMotion() const noexcept { return reducedMotion_; }

  [[nodiscard]] Time& time() noexcept { return time_; }
  [[nodiscard]] const Time& time() const noexcept { return time_; }
  // How far the time left over after this frame's fixed steps reaches into
  // the next step, 0..1: where interpolated objects are drawn between steps.
  [[nodiscard]] float fixedStepFraction() const noexcept { return fixedStepFraction_; }
  [[nodiscard]] Camera& camera() noexcept { return camera_; }
  [[nodiscard]] const Camera& camera() const noexcept { return camera_; }

 private:
  friend class GameObject;
  friend class Component;

  void Register(Component& component) {
    component.serial_ = NextId();
    components_.push_back(&component);
  }
  void Unregister(const Component& component) noexcept;
  void Unregister(const GameObject& object) noexcept;
  std::uint64_t NextId() noexcept { return nextId_++; }
  void Track(GameObject& object) { objects_.emplace(object.id(), &object); }
  void SetInterpolated(GameObject& object, bool interpolated);

  template <class F>
  void ForEachComponent(F&& visit);
  void RunStarts();
  void RunFixedSteps();
  void ReleaseDue();
  void Tear(GameObject& object);
  bool ReleaseDueComponents();

  Time time_;
  Camera camera_;
  double fixedAccumulator_ = 0;
  float fixedStepFraction_ = 0;
  std::vector<GameObject*> interpolated_;  // objects drawn between fixed steps
  bool reducedMotion_ = false;
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, GameObject*> objects_;
  // Components in creation order; a removed one leaves a null slot until the end of the frame.
  std::vector<Component*> components_;
  struct PendingDestroy {
    std::uint64_t objectId;
    double at;
  };
  std::vector<PendingDestroy> pendingDestroy_;
  struct PendingComponentDestroy {
    std::uint64_t objectId;
    std::uint64_t componentSerial;
    double at;
  };
  std::vector<PendingComponentDestroy> pendingComponentDestroy_;
  std::unique_ptr<GameObject> root_;
};

}  // namespace briskal
