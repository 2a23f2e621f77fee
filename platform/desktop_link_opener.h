#pragma once

#include <string>
#include <vector>

#include "platform/link_opener.h"

namespace briskal {

// Hands links to the desktop's browser. No desktop program handles the
// stores' app links, so they open as the stores' web pages.
class DesktopLinkOpener final : public LinkOpener {
 public:
  // The program that opens a link, and its first arguments; the link comes last.
  explicit DesktopLinkOpener(std::vector<std::string> command = {"xdg-open"})
      : command_(std::move(command)) {}

 protected:
  bool Launch(std::string_view link) override;

 private:
  std::vector<std::string> command_;
};

}  // namespace briskal
