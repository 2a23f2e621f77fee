#pragma once

#include <memory>
#include <utility>

namespace briskal {

// Lets whoever keeps a pointer to an object tell whether the object still
// exists: the object carries a Lifeline, the keeper holds a Watched pointer.
// For services that answer later, when the one that asked may be gone.
class Lifeline {
 public:
  [[nodiscard]] std::weak_ptr<const void> life() const noexcept { return life_; }

  // Wraps an action so that it does nothing once this object is gone: a
  // service may answer after the one that asked has ended.
  template <class F>
  [[nodiscard]] auto WhileAlive(F action) const {
    return [alive = life(), action = std::move(action)](auto&&... args) {
      if (!alive.expired()) action(std::forward<decltype(args)>(args)...);
    };
  }

 protected:
  Lifeline() = default;
  Lifeline(const Lifeline&) = delete;
  Lifeline& operator=(const Lifeline&) = delete;
  ~Lifeline() = default;

 private:
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

// A pointer to an object with a Lifeline: null once the object is gone.
template <class T>
class Watched {
 public:
  explicit Watched(T& object) : object_(&object), life_(object.life()) {}
  [[nodiscard]] T* get() const noexcept { return life_.expired() ? nullptr : object_; }

 private:
  T* object_;
  std::weak_ptr<const void> life_;
};

}  // namespace briskal
