/*
 * Serves sprites from the real assets when their images folder exists, and otherwise fixed-size
 * ones, made once for each path and shared afterwards.
 */
#include "tests/support/asset_resources.h"

#include <memory>

namespace briskal::testing {

// `hasAssets_` is declared before `real_`, so the folder is examined before it is moved from.
AssetResources::AssetResources(std::filesystem::path assetsFolder)
    : hasAssets_(std::filesystem::is_directory(assetsFolder / "images")),
      real_(std::move(assetsFolder)) {}

SpritePtr AssetResources::LoadSprite(std::string_view path) {
  requested_.emplace_back(path);
  if (hasAssets_) return real_.LoadSprite(path);
  auto [it, added] = fixed_.try_emplace(std::string(path));
  if (added)
    it->second = std::make_shared<const Sprite>(Sprite{std::string(path), kFixedSize, {}, nullptr});
  return it->second;
}

}  // namespace briskal::testing
