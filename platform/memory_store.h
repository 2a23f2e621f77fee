#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/key_value_store.h"

namespace briskal {

// A store that lives as long as the object: for tests and the headless
// scene, where it stands for lasting storage, and for a run that has none.
class MemoryStore final : public KeyValueStore {
 public:
  MemoryStore() = default;
  // A store of a run whose writes cannot last, for the reason given.
  explicit MemoryStore(std::string_view notPersistentBecause) {
    StopPersisting(notPersistentBecause);
  }

  [[nodiscard]] std::optional<std::string> Get(std::string_view name) const override;
  void Set(std::string_view name, std::string_view value) override;
  void Delete(std::string_view name) override;
  void DeleteAll() override;
  [[nodiscard]] std::vector<std::string> Names() const override;

  // Every write is whole at once, so a group has nothing to add.
  void BeginGroup() override {}
  void EndGroup() override {}

  [[nodiscard]] Persistence persistence() const override { return persistence_; }
  void StopPersisting(std::string_view reason) override;

 private:
  std::map<std::string, std::string, std::less<>> entries_;
  Persistence persistence_;
};

}  // namespace briskal
