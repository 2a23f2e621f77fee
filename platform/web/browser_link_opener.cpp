#include "platform/web/browser_link_opener.h"

#include <emscripten.h>

#include <string>

namespace briskal {
namespace {

// JavaScript, which clang-format would take for C++.
// clang-format off
// With noopener the new tab cannot reach the game's window; window.open then
// answers null even when the tab opened, so there is nothing to check.
EM_JS(void, briskal_open_in_new_tab, (const char* page),
      { window.open(UTF8ToString(page), "_blank", "noopener,noreferrer"); });
// clang-format on

}  // namespace

bool BrowserLinkOpener::Launch(std::string_view link) {
  const std::string page = StoreWebPage(link);
  briskal_open_in_new_tab(page.c_str());
  return true;
}

}  // namespace briskal
