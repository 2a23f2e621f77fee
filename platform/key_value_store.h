#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace briskal {

// A persistent map from text names to text values. Writes report nothing to
// the caller: an implementation logs its own failures and carries on, so the
// game keeps playing on a full disk.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  [[nodiscard]] virtual std::optional<std::string> Get(std::string_view name) const = 0;
  // Replaces any earlier value under the name; durable when it returns.
  virtual void Set(std::string_view name, std::string_view value) = 0;
  virtual void Delete(std::string_view name) = 0;
  virtual void DeleteAll() = 0;
  // Every stored name, in ascending byte order.
  [[nodiscard]] virtual std::vector<std::string> Names() const = 0;

  [[nodiscard]] bool HasKey(std::string_view name) const { return Get(name).has_value(); }
};

}  // namespace briskal
