/*
 * Settles on the folder for saved state, creates it with any missing parents, and returns it only
 * if it then is a directory.
 */
#include "platform/data_directory.h"

#include <SDL2/SDL.h>

#include <memory>
#include <system_error>

namespace briskal {

std::optional<std::filesystem::path> ResolveDataDirectory(
    const std::optional<std::filesystem::path>& requested) {
  std::filesystem::path dir;
  if (requested) {
    dir = *requested;
  } else {
    const std::unique_ptr<char, decltype(&SDL_free)> pref(
        SDL_GetPrefPath("Briskal", "BriskalSlots"), &SDL_free);
    if (!pref) return std::nullopt;
    dir = pref.get();
  }
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  // This check decides, so an existing folder passes and a plain file gives nullopt.
  if (!std::filesystem::is_directory(dir, error)) return std::nullopt;
  return dir;
}

}  // namespace briskal
