#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/picture_limit.h"
#include "platform/render/sdl_handles.h"

namespace briskal {

// Rasterised pictures kept on disk from one run to the next, so that a start
// draws them without rasterising them again. A raster is found by its
// picture file's path, its size and its file's content: a change of any of
// them misses. A cache file that does not read back whole and intact is
// ignored, and made again once the picture has been rasterised.
class RasterCache {
 public:
  // Past this many bytes of rasters, the least recently made go.
  static constexpr std::uintmax_t kDefaultBudget = 128 << 20;

  // Where one picture's raster of one size is kept, and what it must match.
  struct Key {
    std::string name;     // of the cache file
    std::string content;  // digest of the picture file's bytes
    PixelSize size;
  };

  // Keeps nothing.
  RasterCache() = default;
  explicit RasterCache(std::filesystem::path directory, std::uintmax_t budget = kDefaultBudget)
      : directory_(std::move(directory)), budget_(budget) {}

  [[nodiscard]] bool enabled() const noexcept { return !directory_.empty(); }
  [[nodiscard]] Key KeyOf(const std::filesystem::path& file, std::string_view content,
                          PixelSize size) const;
  // Null when no intact raster is kept under the key.
  [[nodiscard]] SurfacePtr Find(const Key& key) const;
  // Keeps a raster of 32-bit pixels; a failure to write only means the next
  // start rasterises it again.
  void Store(const Key& key, const SDL_Surface& raster) const;

 private:
  void KeepWithinBudget() const;

  std::filesystem::path directory_;
  std::uintmax_t budget_ = kDefaultBudget;
};

}  // namespace briskal
