#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace briskal {

// Whether writes reach lasting storage and, when they do not, why, in words
// a player understands ("the disk is full").
struct Persistence {
  bool persistent = true;
  std::string reason;  // empty while persistent

  friend bool operator==(const Persistence&, const Persistence&) = default;
};

// A persistent map from text names to text values. Writes report nothing to
// the caller, so the game plays on whatever the disk does: an implementation
// logs its own failures, and every value written reads back as written for
// the rest of the run even when it never reached the disk. `persistence()`
// tells whether it did.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  [[nodiscard]] virtual std::optional<std::string> Get(std::string_view name) const = 0;
  // Replaces any earlier value under the name; lasting when it returns, or,
  // inside a group, when the group ends.
  virtual void Set(std::string_view name, std::string_view value) = 0;
  virtual void Delete(std::string_view name) = 0;
  virtual void DeleteAll() = 0;
  // Every stored name, in ascending byte order.
  [[nodiscard]] virtual std::vector<std::string> Names() const = 0;

  // The writes between BeginGroup and its EndGroup reach lasting storage
  // together when the group ends, or none of them does: a process killed at
  // any moment leaves all or nothing. Groups nest; the outermost one commits.
  // Use WriteGroup rather than calling these in pairs.
  virtual void BeginGroup() = 0;
  virtual void EndGroup() = 0;

  [[nodiscard]] virtual Persistence persistence() const = 0;
  // Where a damaged save found at opening was moved, for the player to be
  // told; empty when there was none.
  [[nodiscard]] virtual std::string damagedSaveCopy() const { return {}; }
  // Keeps the rest of the run in memory: lasting storage stays as the last
  // whole write left it (a group under way is dropped from it whole), and
  // everything written stays readable. For a caller that cannot write what
  // it was asked to. The first reason given sticks.
  virtual void StopPersisting(std::string_view reason) = 0;

  [[nodiscard]] bool HasKey(std::string_view name) const { return Get(name).has_value(); }
};

// Groups the writes made while it lives:
//   { const WriteGroup together(store); store.Set("a", "1"); store.Set("b", "2"); }
class WriteGroup {
 public:
  explicit WriteGroup(KeyValueStore& store) : store_(store) { store_.BeginGroup(); }
  ~WriteGroup() { store_.EndGroup(); }
  WriteGroup(const WriteGroup&) = delete;
  WriteGroup& operator=(const WriteGroup&) = delete;

 private:
  KeyValueStore& store_;
};

}  // namespace briskal
