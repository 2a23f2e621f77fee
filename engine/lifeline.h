#pragma once

#include <memory>

namespace briskal {

// Lets whoever keeps a pointer to an object tell whether the object still
// exists: the object carries a Lifeline, the keeper holds a Watched pointer.
// For services that answer later, when the one that asked may be gone.
class Lifeline {
 public:
  [[nodiscard]] std::weak_ptr<const void> life() const noexcept { return life_; }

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
