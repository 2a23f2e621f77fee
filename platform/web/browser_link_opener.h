#pragma once

#include "platform/link_opener.h"

namespace briskal {

// Opens links in a new tab of the browser, without a handle back to the
// game's page. No browser handles the stores' app links, so they open as the
// stores' web pages.
class BrowserLinkOpener final : public LinkOpener {
 protected:
  bool Launch(std::string_view link) override;
};

}  // namespace briskal
