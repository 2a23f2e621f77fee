#pragma once

#include "platform/web_storage.h"

namespace briskal {

// The page's window.localStorage: kept by the browser for the page's origin
// across reloads and restarts, synchronous, a few megabytes.
class LocalStorage final : public WebStorage {
 public:
  [[nodiscard]] std::string Unavailable() const override;
  [[nodiscard]] std::optional<std::string> Read(std::string_view name) const override;
  [[nodiscard]] std::string Write(std::string_view name, std::string_view text) override;
};

}  // namespace briskal
