#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/geometry.h"

namespace briskal {

class Scene;

// A named node of the scene: a rectangle of `size` centred on its parent's
// centre, offset by `localPosition` (y up), scaled, then rotated about z.
// Parents own their children; the scene owns the top-level objects.
class GameObject {
 public:
  GameObject(Scene& scene, std::string name, std::uint64_t id);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] std::uint64_t id() const noexcept { return id_; }
  [[nodiscard]] Scene& scene() const noexcept { return *scene_; }

  [[nodiscard]] bool activeSelf() const noexcept { return active_; }
  [[nodiscard]] bool activeInHierarchy() const noexcept;
  // Deactivating ends the routines of every component below, as in most engines.
  void SetActive(bool active);

  // Null for a top-level object.
  [[nodiscard]] GameObject* parent() const noexcept;
  [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const noexcept {
    return children_;
  }
  // Moves this object under `parent` (null: top level), keeping its local
  // position, rotation and scale, as the last child.
  void SetParent(GameObject* parent);
  // Makes every child a top-level object, keeping its local values.
  void DetachChildren();
  void SetAsLastSibling();
  // First descendant of that name, depth-first, active or not.
  [[nodiscard]] GameObject* FindChild(std::string_view name) const noexcept;
  [[nodiscard]] bool IsDescendantOf(const GameObject& ancestor) const noexcept;

  [[nodiscard]] bool isDestroyed() const noexcept { return destroyed_; }

  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  float localRotation = 0;  // degrees about z, counter-clockwise
  Vec2 size;

  [[nodiscard]] Affine2D LocalTransform() const noexcept {
    return Affine2D::Of(localPosition, localRotation, localScale);
  }
  // Canvas-from-local.
  [[nodiscard]] Affine2D WorldTransform() const noexcept;

  // For an object that the fixed step moves: drawn between the positions of
  // the last two fixed steps, so that it advances by the same distance every
  // frame however many steps fall into each. Game logic and hit tests keep
  // reading localPosition.
  void SetInterpolated(bool interpolated);
  // A jump within a fixed step (a reel cell going round to the top): drawn
  // at once, keeping the motion the step had, so it does not sweep across.
  void Teleport(Vec3 to) noexcept;
  // Where the renderer draws the object: localPosition, or for an
  // interpolated object that no one moved since the last fixed step, its
  // place between the last two steps.
  [[nodiscard]] Vec3 drawnPosition() const noexcept;
  [[nodiscard]] Affine2D DrawnTransform() const noexcept {
    return Affine2D::Of(drawnPosition(), localRotation, localScale);
  }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    AdoptComponent(std::move(owned));
    return component;
  }
  template <class T>
  [[nodiscard]] T* GetComponent() const noexcept {
    for (const auto& c : components_)
      if (auto* found = dynamic_cast<T*>(c.get()); found && !c->destroyed_) return found;
    return nullptr;
  }
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const noexcept {
    return components_;
  }

 private:
  friend class Scene;

  void AdoptComponent(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> Release(GameObject& child);
  void Adopt(std::unique_ptr<GameObject> child);
  // For an object that has just gone inactive: no routine below it runs on.
  void EndRoutinesBelow();
  template <class F>
  void ForEachInSubtree(F&& visit) {
    visit(*this);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInSubtree(visit);
  }

  Scene* scene_;
  std::string name_;
  std::uint64_t id_;
  bool active_ = true;
  bool destroyed_ = false;  // torn down, or being; not yet while a Destroy waits
  bool interpolated_ = false;
  Vec3 stepFrom_, stepTo_;        // localPosition before and after the last fixed step
  GameObject* parent_ = nullptr;  // the scene's hidden root for top-level objects
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace briskal
