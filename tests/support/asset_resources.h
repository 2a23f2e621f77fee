#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/desktop_resources.h"

namespace briskal::testing {

// The game's real pictures when the assets folder is there: native sizes and
// nine-slice borders as the desktop build reads them, a missing file naming
// nothing. Without the folder every path gets a picture of kFixedSize, so a
// scene still lays out. Fonts are the build's font files either way.
class AssetResources final : public Resources {
 public:
  static constexpr Vec2 kFixedSize{64, 64};

  explicit AssetResources(
      std::filesystem::path assetsFolder = DesktopResources::DefaultAssetsDir());

  [[nodiscard]] SpritePtr LoadSprite(std::string_view path) override;
  [[nodiscard]] std::optional<FontFiles> FindFont(std::string_view path) override {
    return real_.FindFont(path);
  }
  [[nodiscard]] std::filesystem::path FallbackFont() override { return real_.FallbackFont(); }
  [[nodiscard]] std::optional<std::filesystem::path> PictureFile(const Sprite& sprite) override {
    return hasAssets_ ? real_.PictureFile(sprite) : std::nullopt;
  }

  [[nodiscard]] bool hasAssets() const noexcept { return hasAssets_; }
  // Every picture path asked for, in order.
  [[nodiscard]] const std::vector<std::string>& requested() const noexcept { return requested_; }

 private:
  bool hasAssets_;
  DesktopResources real_;
  std::map<std::string, SpritePtr, std::less<>> fixed_;
  std::vector<std::string> requested_;
};

}  // namespace briskal::testing
