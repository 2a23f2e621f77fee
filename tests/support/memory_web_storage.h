#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/web_storage.h"

namespace briskal::testing {

// A page's storage in memory, which a test can fill, read, make refuse writes
// (as a full storage does) or make unusable altogether.
class MemoryWebStorage final : public WebStorage {
 public:
  std::map<std::string, std::string, std::less<>> items;
  std::string refuseWrites;  // the reason every write is refused with, while set
  std::string unavailable;   // the reason the storage cannot be used, while set
  int writes = 0;            // accepted writes

  [[nodiscard]] std::string Unavailable() const override { return unavailable; }
  [[nodiscard]] std::optional<std::string> Read(std::string_view name) const override {
    const auto found = items.find(name);
    if (!unavailable.empty() || found == items.end()) return std::nullopt;
    return found->second;
  }
  [[nodiscard]] std::string Write(std::string_view name, std::string_view text) override {
    if (!unavailable.empty()) return unavailable;
    if (!refuseWrites.empty()) return refuseWrites;
    items.insert_or_assign(std::string(name), std::string(text));
    ++writes;
    return {};
  }
};

}  // namespace briskal::testing
