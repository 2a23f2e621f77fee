#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace briskal {

// A browser's Storage of a page: text items by name, each replaced whole at
// once, kept across reloads (the page's local storage).
class WebStorage {
 public:
  virtual ~WebStorage() = default;
  // Empty while the page may use the storage; else why not, in a player's words.
  [[nodiscard]] virtual std::string Unavailable() const = 0;
  // nullopt when there is no such item, or no storage.
  [[nodiscard]] virtual std::optional<std::string> Read(std::string_view name) const = 0;
  // Empty when the item now holds the text; else why not, in a player's words
  // ("the browser's storage for this page is full"), and the item is as it was.
  [[nodiscard]] virtual std::string Write(std::string_view name, std::string_view text) = 0;
};

// A damaged item's text copied to "<item>.corrupt-<UTC time>" (numbered when
// that is taken), where a human can still look at it.
struct CopiedAside {
  std::string name;     // of the copy
  std::string refused;  // why there is none, when the storage refused it
};
[[nodiscard]] CopiedAside CopyAside(WebStorage& storage, std::string_view item,
                                    std::string_view text);

}  // namespace briskal
