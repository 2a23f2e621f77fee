#include "engine/scene.h"

#include <algorithm>

namespace briskal {
namespace {

// Absorbs the rounding of float frame times so that whole frames give whole steps.
constexpr double kStepTolerance = 1e-9;
// Likewise for destruction delays: one of exactly N frames is due in the Nth.
constexpr double kDueTolerance = 1e-6;

GameObject* FindActive(const GameObject& parent, std::string_view name) {
  for (const auto& child : parent.children()) {
    if (!child->activeSelf() || child->isDestroyed()) continue;
    if (child->name() == name) return child.get();
    if (GameObject* found = FindActive(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

Scene::Scene() : root_(std::make_unique<GameObject>(*this, "", 0)) {}

Scene::~Scene() {
  while (!root_->children_.empty()) Tear(*root_->children_.back());
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
  auto object = std::make_unique<GameObject>(*this, std::move(name), NextId());
  GameObject& created = *object;
  Track(created);
  (parent ? *parent : *root_).Adopt(std::move(object));
  return created;
}

GameObject* Scene::Find(std::string_view name) const noexcept {
  return FindActive(*root_, name);
}

void Scene::Destroy(GameObject& object) {
  Destroy(object, 0);
}

void Scene::Destroy(GameObject& object, float delaySeconds) {
  if (&object == root_.get()) return;
  pendingDestroy_.push_back({object.id(), time_.time + std::max(0.0f, delaySeconds)});
}

void Scene::DestroyImmediate(GameObject& object) {
  if (&object == root_.get() || object.isDestroyed()) return;
  bool running = false;
  object.ForEachInSubtree([&](GameObject& o) {
    for (const auto& c : o.components_) running |= c->isRunning();
  });
  if (running) {
    object.SetActive(false);
    Destroy(object);
    return;
  }
  Tear(object);
}

void Scene::Destroy(Component& component, float delaySeconds) {
  pendingComponentDestroy_.push_back(
      {component.gameObject().id(), component.serial_, time_.time + std::max(0.0f, delaySeconds)});
}

void Scene::Step(float frameSeconds) {
  // A stall (a dragged window, a breakpoint) counts as one capped frame, so the
  // fixed steps never replay it in a burst.
  const float dt = std::clamp(frameSeconds, 0.0f, time_.maximumDeltaTime);
  ++time_.frameCount;
  time_.deltaTime = dt;
  time_.time += dt;

  RunStarts();
  fixedAccumulator_ += dt;
  RunFixedSteps();
  ForEachComponent([](Component& c) {
    if (c.started_ && c.isActiveAndEnabled()) c.RunUpdate();
  });
  ForEachComponent([this](Component& c) {
    if (!c.destroyed_) c.ResumeRoutines(time_.time, time_.frameCount);
  });
  ReleaseDue();
}

void Scene::SetPaused(bool paused) {
  ForEachComponent([paused](Component& c) {
    if (c.isActiveAndEnabled()) c.RunPause(paused);
  });
}

template <class F>
void Scene::ForEachComponent(F&& visit) {
  // To a fixed end: components added meanwhile wait for the next pass;
  // removed ones leave null slots behind.
  const std::size_t end = components_.size();
  for (std::size_t i = 0; i < end; ++i)
    if (Component* c = components_[i]) visit(*c);
}

void Scene::RunStarts() {
  // Not to a fixed end: what a start hook creates starts in the same frame.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->isActiveAndEnabled()) c->RunStart();
  }
}

void Scene::RunFixedSteps() {
  // A step of no length would never use up the accumulated time; nothing is
  // kept for later either, so a step set again starts without a burst.
  if (!(time_.fixedDeltaTime > 0)) {
    fixedAccumulator_ = 0;
    return;
  }
  while (fixedAccumulator_ + kStepTolerance >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    for (GameObject* o : interpolated_) o->stepFrom_ = o->localPosition;
    ForEachComponent([](Component& c) {
      if (c.started_ && c.isActiveAndEnabled()) c.RunFixedUpdate();
    });
    for (GameObject* o : interpolated_) o->stepTo_ = o->localPosition;
  }
  fixedStepFraction_ = static_cast<float>(
      std::clamp(fixedAccumulator_ / static_cast<double>(time_.fixedDeltaTime), 0.0, 1.0));
}

void Scene::SetInterpolated(GameObject& object, bool interpolated) {
  std::erase(interpolated_, &object);
  if (interpolated) interpolated_.push_back(&object);
}

void Scene::ReleaseDue() {
  // A destruction hook may destroy more; keep going until nothing is due.
  for (bool released = true; released;) {
    released = false;
    std::vector<std::uint64_t> due;
    std::erase_if(pendingDestroy_, [&](const PendingDestroy& p) {
      if (p.at > time_.time + kDueTolerance) return false;
      due.push_back(p.objectId);
      return true;
    });
    for (std::uint64_t id : due) {
      const auto it = objects_.find(id);
      if (it == objects_.end()) continue;
      Tear(*it->second);
      released = true;
    }
    released |= ReleaseDueComponents();
  }
  std::erase(components_, nullptr);
}

bool Scene::ReleaseDueComponents() {
  std::vector<PendingComponentDestroy> due;
  std::erase_if(pendingComponentDestroy_, [&](const PendingComponentDestroy& p) {
    if (p.at > time_.time + kDueTolerance) return false;
    due.push_back(p);
    return true;
  });
  for (const PendingComponentDestroy& p : due) {
    const auto it = objects_.find(p.objectId);
    if (it == objects_.end()) continue;  // went with its object
    auto& owned = it->second->components_;
    const auto found = std::find_if(owned.begin(), owned.end(),
                                    [&](const auto& c) { return c->serial_ == p.componentSerial; });
    if (found == owned.end()) continue;  // an earlier request took it
    std::unique_ptr<Component> component = std::move(*found);
    owned.erase(found);
    component->RunDestroy();
    Unregister(*component);
  }
  return !due.empty();
}

void Scene::Tear(GameObject& object) {
  object.ForEachInSubtree([](GameObject& o) { o.destroyed_ = true; });
  object.ForEachInSubtree([](GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i)
      if (!o.components_[i]->destroyed_) o.components_[i]->RunDestroy();
  });
  object.ForEachInSubtree([this](GameObject& o) { Unregister(o); });
  GameObject* parent = object.parent_;
  const std::unique_ptr<GameObject> owned = parent->Release(object);
}

void Scene::Unregister(const GameObject& object) noexcept {
  objects_.erase(object.id());
  if (object.interpolated_) std::erase(interpolated_, &object);
  for (const auto& c : object.components_) Unregister(*c);
}

void Scene::Unregister(const Component& component) noexcept {
  const auto it = std::find(components_.begin(), components_.end(), &component);
  if (it != components_.end()) *it = nullptr;
}

}  // namespace briskal
