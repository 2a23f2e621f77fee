#pragma once

#include <string>
#include <string_view>

namespace briskal {

// Opens links with the system. Only web and store links are let through
// (http, https, market, itms-apps): a link that came from the network must
// not open a local file or start a program. A refusal is logged.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;

  // True when the link was handed to the system.
  bool Open(std::string_view link);

 protected:
  // Receives only links that passed the check.
  virtual bool Launch(std::string_view link) = 0;
};

// A scheme of the four, and no white space or control character anywhere.
[[nodiscard]] bool IsOpenableLink(std::string_view link) noexcept;

// A store-app link as the store's web page, for systems without the store's
// app: "market://details?id=X" becomes the Play store's page of X, an
// "itms-apps://" link its https twin. Any other link is returned unchanged.
[[nodiscard]] std::string StoreWebPage(std::string_view link);

}  // namespace briskal
