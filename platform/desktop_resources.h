#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/resources.h"

namespace briskal {

// The font files behind the game's font paths, chosen when the game is built.
struct DesktopFonts {
  std::filesystem::path caption;
  std::optional<std::filesystem::path> captionItalic;  // none: slanted by the text renderer
  std::filesystem::path digits;
  std::filesystem::path fallback;

  [[nodiscard]] static DesktopFonts BuiltIn();
};

// The game's pictures (assets/images, assets/images/slices.txt) and sounds.
struct GameData {
  std::filesystem::path assets;
  std::filesystem::path sounds;

  // For the game in its build folder, the source tree's assets and the build's
  // sounds; for any other, share/briskal-slots of the prefix whose bin/ holds
  // the executable, so an installed prefix still runs wherever it is moved.
  [[nodiscard]] static GameData ForExecutableIn(const std::filesystem::path& folder);
};

// Resources from the asset folder: "Images/x" is images/x.svg or images/x.png,
// nine-slice borders come from images/slices.txt, and the two font paths map
// to the build's font files. Each missing picture or font is logged once.
class DesktopResources : public Resources {
 public:
  explicit DesktopResources(std::filesystem::path assetsDir,
                            DesktopFonts fonts = DesktopFonts::BuiltIn());

  // The source tree's assets/ folder.
  [[nodiscard]] static std::filesystem::path DefaultAssetsDir();

  [[nodiscard]] SpritePtr LoadSprite(std::string_view path) override;
  [[nodiscard]] std::optional<FontFiles> FindFont(std::string_view path) override;
  [[nodiscard]] std::filesystem::path FallbackFont() override { return fonts_.fallback; }
  [[nodiscard]] std::optional<std::filesystem::path> PictureFile(const Sprite& sprite) override;

 private:
  void ReadSlices();
  [[nodiscard]] SpritePtr Load(const std::string& path);

  std::filesystem::path imagesDir_;
  DesktopFonts fonts_;
  std::unordered_map<std::string, SliceBorder> slices_;
  // Null for a path found missing, so it is looked up and logged once.
  std::unordered_map<std::string, SpritePtr> sprites_;
  std::unordered_map<std::string, std::filesystem::path> files_;
  std::unordered_set<std::string> missingFonts_;
};

}  // namespace briskal
