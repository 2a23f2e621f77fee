#include "tests/support/asset_resources.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace briskal::testing {
namespace {

constexpr std::string_view kImagesPrefix = "Images/";

// The number of attribute `name` in an SVG tag, "px" allowed after it.
std::optional<float> Attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos;
       at = tag.find(name, at + 1)) {
    // A whole attribute name: "width", not "stroke-width".
    if (at > 0 && tag[at - 1] != ' ' && tag[at - 1] != '\n' && tag[at - 1] != '\t') continue;
    std::string_view rest = tag.substr(at + name.size());
    if (!rest.starts_with("=\"") && !rest.starts_with("='")) continue;
    rest.remove_prefix(2);
    float value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error == std::errc{} && value > 0) return value;
  }
  return std::nullopt;
}

std::optional<Vec2> SvgSize(const std::string& text) {
  const std::size_t open = text.find("<svg");
  if (open == std::string::npos) return std::nullopt;
  const std::size_t close = text.find('>', open);
  const std::string_view tag = std::string_view(text).substr(open, close - open);
  const auto w = Attribute(tag, "width");
  const auto h = Attribute(tag, "height");
  if (!w || !h) return std::nullopt;
  return Vec2{*w, *h};
}

std::optional<Vec2> PngSize(const std::string& bytes) {
  // Signature, IHDR length and type, then width and height big-endian.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::nullopt;
  const auto be32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<float>(v);
  };
  return Vec2{be32(16), be32(20)};
}

std::map<std::string, SliceBorder, std::less<>> ReadBorders(const std::filesystem::path& file) {
  std::map<std::string, SliceBorder, std::less<>> borders;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    std::string name;
    SliceBorder b;
    if (fields >> name >> b.left >> b.bottom >> b.right >> b.top) borders[name] = b;
  }
  return borders;
}

}  // namespace

std::optional<Vec2> PictureFileSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  return file.extension() == ".png" ? PngSize(bytes) : SvgSize(bytes);
}

std::filesystem::path AssetResources::DefaultAssetsFolder() { return BRISKAL_TEST_ASSETS_DIR; }

AssetResources::AssetResources(std::filesystem::path assetsFolder)
    : images_(std::move(assetsFolder) / "images"),
      hasAssets_(std::filesystem::is_directory(images_)),
      borders_(ReadBorders(images_ / "slices.txt")) {}

std::optional<std::filesystem::path> AssetResources::FileOf(std::string_view path) const {
  if (!hasAssets_ || !path.starts_with(kImagesPrefix)) return std::nullopt;
  const std::string name(path.substr(kImagesPrefix.size()));
  for (const char* extension : {".svg", ".png"}) {
    std::filesystem::path file = images_ / (name + extension);
    if (std::filesystem::is_regular_file(file)) return file;
  }
  return std::nullopt;
}

SpritePtr AssetResources::LoadSprite(std::string_view path) {
  requested_.emplace_back(path);
  if (const auto it = cache_.find(path); it != cache_.end()) return it->second;
  SpritePtr sprite;
  if (!hasAssets_) {
    sprite = std::make_shared<const Sprite>(Sprite{std::string(path), kFixedSize, {}, nullptr});
  } else if (const auto file = FileOf(path)) {
    const std::string name(path.substr(kImagesPrefix.size()));
    const auto border = borders_.find(name);
    sprite = std::make_shared<const Sprite>(
        Sprite{std::string(path), PictureFileSize(*file).value_or(kFixedSize),
               border == borders_.end() ? SliceBorder{} : border->second, nullptr});
  }
  cache_.emplace(std::string(path), sprite);
  return sprite;
}

std::optional<FontFiles> AssetResources::FindFont(std::string_view path) {
  if (path == "Fonts/Rambla-Bold")
    return FontFiles{BRISKAL_TEST_FONT_CAPTION, std::filesystem::path(BRISKAL_TEST_FONT_CAPTION_ITALIC)};
  if (path == "Fonts/Digital-7MonoA") return FontFiles{BRISKAL_TEST_FONT_DIGITS, std::nullopt};
  return std::nullopt;
}

std::filesystem::path AssetResources::FallbackFont() { return BRISKAL_TEST_FONT_FALLBACK; }

std::optional<std::filesystem::path> AssetResources::PictureFile(const Sprite& sprite) {
  if (sprite.pixels) return std::nullopt;
  return FileOf(sprite.path);
}

}  // namespace briskal::testing
