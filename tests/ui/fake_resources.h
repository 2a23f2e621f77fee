/*
 * Stands in for the game's resources in tests, so that no files are read. A test first registers
 * pictures and fonts by path, and lookups then answer from those two maps, with null or nullopt
 * for an unknown path.
 */
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/resources.h"

namespace briskal {

// Pictures by path from a table; every other path names nothing. No fonts but
// the ones listed.
class FakeResources final : public Resources {
 public:
  // Adding a path again replaces its picture; sprites already handed out stay alive through their
  // shared pointers.
  void AddPicture(const std::string& path, Vec2 nativeSize, SliceBorder border = {}) {
    pictures_[path] = std::make_shared<const Sprite>(Sprite{path, nativeSize, border, nullptr});
  }
  void AddFont(const std::string& path) { fonts_[path] = FontFiles{"/fonts/" + path, {}, {}}; }

  [[nodiscard]] SpritePtr LoadSprite(std::string_view path) override {
    const auto it = pictures_.find(path);
    return it == pictures_.end() ? nullptr : it->second;
  }
  [[nodiscard]] std::optional<FontFiles> FindFont(std::string_view path) override {
    const auto it = fonts_.find(path);
    if (it == fonts_.end()) return std::nullopt;
    return it->second;
  }
  [[nodiscard]] std::filesystem::path FallbackFont() override { return "/fonts/fallback"; }
  [[nodiscard]] std::optional<std::filesystem::path> PictureFile(const Sprite&) override {
    return std::nullopt;
  }

 private:
  // std::less<> lets find take a string_view without building a string.
  std::map<std::string, SpritePtr, std::less<>> pictures_;
  std::map<std::string, FontFiles, std::less<>> fonts_;
};

}  // namespace briskal
