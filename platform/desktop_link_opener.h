#pragma once

#include "platform/link_opener.h"

namespace briskal {

// Hands links to the desktop's browser. No desktop program handles the
// stores' app links, so they open as the stores' web pages.
class DesktopLinkOpener final : public LinkOpener {
 protected:
  bool Launch(std::string_view link) override;
};

}  // namespace briskal
