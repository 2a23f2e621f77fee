#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace briskal::testing {

// One timeline of what the game asked of the outside world, shared by every
// double of a fixture, so a test can check the order across services.
class CallLog {
 public:
  void Add(std::string entry) {
    entries_.push_back(std::move(entry));
    if (observer_) observer_(entries_.back());
  }
  // Runs at every entry as it is added: a test may look at the scene then.
  void SetObserver(std::function<void(const std::string&)> observer) {
    observer_ = std::move(observer);
  }
  void Clear() noexcept { entries_.clear(); }
  [[nodiscard]] const std::vector<std::string>& entries() const noexcept { return entries_; }
  // The entries that start with one of the prefixes, in order.
  [[nodiscard]] std::vector<std::string> Matching(
      std::initializer_list<std::string_view> prefixes) const {
    std::vector<std::string> found;
    for (const auto& e : entries_)
      for (const std::string_view p : prefixes)
        if (std::string_view(e).starts_with(p)) {
          found.push_back(e);
          break;
        }
    return found;
  }
  [[nodiscard]] bool Contains(std::string_view prefix) const { return !Matching({prefix}).empty(); }

 private:
  std::vector<std::string> entries_;
  std::function<void(const std::string&)> observer_;
};

}  // namespace briskal::testing
