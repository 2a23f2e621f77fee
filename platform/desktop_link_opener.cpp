#include "platform/desktop_link_opener.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/debug_log.h"

namespace briskal {

bool DesktopLinkOpener::Launch(std::string_view link) {
  const std::string page = StoreWebPage(link);
  // SDL starts the desktop's opener as a program of its own, with the link
  // as one argument: no shell reads it.
  if (SDL_OpenURL(page.c_str()) == 0) return true;
  DebugLog::Error("Cannot open " + page + ": " + SDL_GetError());
  return false;
}

}  // namespace briskal
