#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/resources.h"

namespace briskal::testing {

// Pictures with the native sizes of the real art: "Images/x" is measured from
// the width and height of images/x.svg (or x.png) under the assets folder,
// with its nine-slice border from images/slices.txt. A path without a file
// names nothing, like a missing asset. Without an assets folder every path
// gets a picture of kFixedSize, so a scene still lays out. Fonts are the
// build's font files.
class AssetResources final : public Resources {
 public:
  static constexpr Vec2 kFixedSize{64, 64};

  explicit AssetResources(std::filesystem::path assetsFolder = DefaultAssetsFolder());

  [[nodiscard]] SpritePtr LoadSprite(std::string_view path) override;
  [[nodiscard]] std::optional<FontFiles> FindFont(std::string_view path) override;
  [[nodiscard]] std::filesystem::path FallbackFont() override;
  [[nodiscard]] std::optional<std::filesystem::path> PictureFile(const Sprite& sprite) override;

  [[nodiscard]] bool hasAssets() const noexcept { return hasAssets_; }
  // Every path asked for, in order.
  [[nodiscard]] const std::vector<std::string>& requested() const noexcept { return requested_; }

  [[nodiscard]] static std::filesystem::path DefaultAssetsFolder();

 private:
  [[nodiscard]] std::optional<std::filesystem::path> FileOf(std::string_view path) const;

  std::filesystem::path images_;
  bool hasAssets_;
  std::map<std::string, SliceBorder, std::less<>> borders_;
  std::map<std::string, SpritePtr, std::less<>> cache_;
  std::vector<std::string> requested_;
};

// The pixel size a picture file declares: the root width and height of an SVG,
// the header of a PNG; nullopt when the file says neither.
[[nodiscard]] std::optional<Vec2> PictureFileSize(const std::filesystem::path& file);

}  // namespace briskal::testing
