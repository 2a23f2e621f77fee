/*
 * Keeps the tree of scene objects, in which each object owns its children and components and
 * points back to its parent. Release takes a child from its owner and Adopt puts it under another,
 * so SetParent moves a whole subtree without copying. When a switch of the flag or a new parent
 * makes an object inactive, the routines of its subtree end. World and drawn positions are worked
 * out on demand from local values.
 */
#include "engine/game_object.h"

#include <algorithm>

#include "engine/scene.h"

namespace briskal {

GameObject::GameObject(Scene& scene, std::string name, std::uint64_t id)
    : scene_(&scene), name_(std::move(name)), id_(id) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const noexcept {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  // Read before the flag changes: below an inactive parent, this switch changes nothing for the
  // routines.
  const bool wasActive = activeInHierarchy();
  active_ = active;
  if (wasActive && !active) EndRoutinesBelow();
}

GameObject* GameObject::parent() const noexcept {
  return parent_ == scene_->root_.get() ? nullptr : parent_;
}

void GameObject::SetParent(GameObject* parent) {
  GameObject& target = parent ? *parent : *scene_->root_;
  // Moving an object under itself or its own descendant would close a loop that parent walks never
  // leave.
  if (&target == this || target.IsDescendantOf(*this)) return;
  const bool wasActive = activeInHierarchy();
  // Appends even when the parent stays the same, so the object becomes its last child.
  target.Adopt(parent_->Release(*this));
  if (wasActive && !activeInHierarchy()) EndRoutinesBelow();
}

void GameObject::EndRoutinesBelow() {
  ForEachInSubtree([](GameObject& o) {
    for (auto& c : o.components_) c->StopAllRoutines();
  });
}

void GameObject::DetachChildren() {
  while (!children_.empty()) children_.front()->SetParent(nullptr);
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](const auto& c) { return c.get() == this; });
  // The others keep their order: B in A, B, C gives A, C, B.
  std::rotate(it, it + 1, siblings.end());
}

GameObject* GameObject::FindChild(std::string_view name) const noexcept {
  for (const auto& child : children_) {
    // A destroyed child is not returned, but its descendants are still searched.
    if (child->name_ == name && !child->destroyed_) return child.get();
    if (GameObject* found = child->FindChild(name)) return found;
  }
  return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const noexcept {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void GameObject::SetInterpolated(bool interpolated) {
  if (interpolated == interpolated_ || destroyed_) return;
  interpolated_ = interpolated;
  stepFrom_ = stepTo_ = localPosition;
  scene_->SetInterpolated(*this, interpolated);
}

void GameObject::Teleport(Vec3 to) noexcept {
  // With stepFrom_ at 10 and localPosition at 8, a jump to 108 shifts stepFrom_ to 110, keeping
  // the motion of -2.
  stepFrom_ = stepFrom_ + (to - localPosition);
  localPosition = to;
}

Vec3 GameObject::drawnPosition() const noexcept {
  // Moved outside the fixed step (a tween, a snap by a frame update): that
  // place is the one to show.
  if (!interpolated_ || localPosition != stepTo_) return localPosition;
  const float t = scene_->fixedStepFraction();
  return stepFrom_ + (stepTo_ - stepFrom_) * t;
}

Affine2D GameObject::WorldTransform() const noexcept {
  Affine2D m = LocalTransform();
  // parent() gives null below the hidden root, so the root's own transform takes no part.
  for (const GameObject* o = parent(); o; o = o->parent()) m = o->LocalTransform() * m;
  return m;
}

void GameObject::AdoptComponent(std::unique_ptr<Component> component) {
  component->Attach(*this);
  Component& added = *component;
  components_.push_back(std::move(component));
  // Attached, owned and registered before OnCreate runs, so the hook can already reach its object
  // and scene.
  scene_->Register(added);
  added.RunCreate();
}

std::unique_ptr<GameObject> GameObject::Release(GameObject& child) {
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [&child](const auto& c) { return c.get() == &child; });
  // Taken out before the erase, which would otherwise destroy the child with its slot.
  std::unique_ptr<GameObject> owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void GameObject::Adopt(std::unique_ptr<GameObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
}

}  // namespace briskal
