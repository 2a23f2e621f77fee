#pragma once

#include <functional>
#include <map>
#include <string>

#include "platform/key_value_store.h"

namespace briskal {

// A store that lives as long as the object: for tests and the headless scene.
class MemoryStore final : public KeyValueStore {
 public:
  [[nodiscard]] std::optional<std::string> Get(std::string_view name) const override;
  void Set(std::string_view name, std::string_view value) override;
  void Delete(std::string_view name) override;
  void DeleteAll() override;
  [[nodiscard]] std::vector<std::string> Names() const override;

 private:
  std::map<std::string, std::string, std::less<>> entries_;
};

}  // namespace briskal
