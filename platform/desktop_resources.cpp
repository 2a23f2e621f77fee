#include "platform/desktop_resources.h"

#include <fstream>
#include <sstream>

#include "engine/debug_log.h"
#include "platform/picture_size.h"
#include "platform/svg_size.h"

namespace briskal {
namespace {

constexpr std::string_view kImages = "Images/";

// The number boxes hold a monospaced seven-segment face: eleven cells fill
// the 210-unit box of the ghost "888,888,888" at size 45, and digits about
// 0.7 em tall stay inside the frame's window, clear of the caption above.
// DSEG7's digits fill the em and are proportionally spaced, so they are
// drawn smaller, condensed, in cells of that width.
constexpr FaceFit kDigitsFit{
    .glyphScale = 0.7f, .widthScale = 0.78f, .cellWidth = 210.0f / 11 / 45};

// The captions were laid out for a narrower face than DejaVu's, even its
// condensed one: drawn at this width, "CURRENT CREDITS" keeps to one line in
// its 200-unit box at size 25, and the free bonuses' descriptions to theirs.
constexpr FaceFit kCaptionFit{.widthScale = 0.83f};

// A picture name must stay inside the images folder.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  for (std::size_t start = 0; start <= name.size();) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// The start of a file, where pictures declare their size.
std::string Head(const std::filesystem::path& file, std::size_t length) {
  std::ifstream in(file, std::ios::binary);
  std::string head(length, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  return head;
}

std::optional<Vec2> SvgFileSize(const std::filesystem::path& file) {
  return SvgDocumentSize(Head(file, 4096));
}

// Read from the header, never by decoding: a picture may declare any size.
// A JPEG's size can follow its metadata, up to 64 KiB of it per segment.
std::optional<Vec2> PngFileSize(const std::filesystem::path& file) {
  const auto size = DeclaredPictureSize(Head(file, 256 << 10));
  if (!size) return std::nullopt;
  return Vec2{static_cast<float>(size->width), static_cast<float>(size->height)};
}

}  // namespace

DesktopFonts DesktopFonts::BuiltIn() {
  return {BRISKAL_FONT_CAPTION, std::nullopt, BRISKAL_FONT_DIGITS, BRISKAL_FONT_FALLBACK};
}

std::filesystem::path DesktopResources::DefaultAssetsDir() {
  return BRISKAL_ASSETS_DIR;
}

GameData GameData::ForExecutableIn(const std::filesystem::path& folder) {
  // The same folder however it is named: with a trailing slash, through a link.
  const auto same = [](const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
  };
  if (same(folder, BRISKAL_GAME_BUILD_DIR)) return {BRISKAL_ASSETS_DIR, BRISKAL_SOUND_DIR};
  const std::filesystem::path share =
      (folder / ".." / "share" / "briskal-slots").lexically_normal();
  return {share, share / "sounds"};
}

DesktopResources::DesktopResources(std::filesystem::path assetsDir, DesktopFonts fonts)
    : imagesDir_(std::move(assetsDir) / "images"), fonts_(std::move(fonts)) {
  ReadSlices();
}

void DesktopResources::ReadSlices() {
  std::ifstream in(imagesDir_ / "slices.txt");
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string name, extra;
    SliceBorder b;
    if (!(fields >> name >> b.left >> b.bottom >> b.right >> b.top) || (fields >> extra) ||
        b.left < 0 || b.bottom < 0 || b.right < 0 || b.top < 0) {
      DebugLog::Error("slices.txt:" + std::to_string(number) + ": malformed line ignored");
      continue;
    }
    if (name.starts_with(kImages)) name.erase(0, kImages.size());
    slices_[name] = b;
  }
}

SpritePtr DesktopResources::LoadSprite(std::string_view path) {
  const std::string key(path);
  if (const auto found = sprites_.find(key); found != sprites_.end()) return found->second;
  SpritePtr sprite = Load(key);
  if (!sprite) DebugLog::Error("no picture \"" + key + "\"; drawn as a plain rectangle");
  sprites_.emplace(key, sprite);
  return sprite;
}

SpritePtr DesktopResources::Load(const std::string& path) {
  if (!path.starts_with(kImages)) return nullptr;
  const std::string name = path.substr(kImages.size());
  if (!SafeName(name)) return nullptr;

  std::filesystem::path file = imagesDir_ / (name + ".svg");
  std::optional<Vec2> size;
  std::error_code error;
  if (std::filesystem::is_regular_file(file, error)) {
    size = SvgFileSize(file);
  } else {
    file = imagesDir_ / (name + ".png");
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    size = PngFileSize(file);
  }
  if (!size) return nullptr;

  Sprite sprite{path, *size, {}, nullptr};
  if (const auto slice = slices_.find(name); slice != slices_.end()) sprite.border = slice->second;
  files_[path] = file;
  return std::make_shared<const Sprite>(std::move(sprite));
}

std::optional<FontFiles> DesktopResources::FindFont(std::string_view path) {
  if (path == "Fonts/Rambla-Bold")
    return FontFiles{fonts_.caption, fonts_.captionItalic, kCaptionFit};
  if (path == "Fonts/Digital-7MonoA") return FontFiles{fonts_.digits, std::nullopt, kDigitsFit};
  if (missingFonts_.emplace(path).second)
    DebugLog::Error("no font \"" + std::string(path) + "\"; drawn with the fallback font");
  return std::nullopt;
}

std::optional<std::filesystem::path> DesktopResources::PictureFile(const Sprite& sprite) {
  const auto found = files_.find(sprite.path);
  if (found == files_.end() || sprite.pixels) return std::nullopt;
  return found->second;
}

}  // namespace briskal
