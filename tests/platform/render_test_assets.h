#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/temp_directory.h"

namespace briskal {

// A small asset folder of test pictures whose colours tell where each part was drawn:
//   quads  40 x 40, quadrants red (top-left), green, blue, yellow (bottom-right)
//   frame  30 x 30, a red border 10 wide around a blue middle; sliced 10 all round
//   tile   20 x 20, left half white, right half magenta
//   white  10 x 10, white
class RenderTestAssets {
 public:
  RenderTestAssets() {
    const auto images = dir_.path() / "images";
    std::filesystem::create_directories(images);
    const auto svg = [&](const char* name, int w, int h, const std::string& body) {
      std::ofstream(images / (std::string(name) + ".svg"))
          << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << w << R"(" height=")" << h
          << R"(">)" << body << "</svg>";
    };
    svg("quads", 40, 40,
        R"(<rect x="0" y="0" width="20" height="20" fill="#ff0000"/>)"
        R"(<rect x="20" y="0" width="20" height="20" fill="#00ff00"/>)"
        R"(<rect x="0" y="20" width="20" height="20" fill="#0000ff"/>)"
        R"(<rect x="20" y="20" width="20" height="20" fill="#ffff00"/>)");
    svg("frame", 30, 30,
        R"(<rect x="0" y="0" width="30" height="30" fill="#ff0000"/>)"
        R"(<rect x="10" y="10" width="10" height="10" fill="#0000ff"/>)");
    svg("tile", 20, 20,
        R"(<rect x="0" y="0" width="10" height="20" fill="#ffffff"/>)"
        R"(<rect x="10" y="0" width="10" height="20" fill="#ff00ff"/>)");
    svg("white", 10, 10, R"(<rect x="0" y="0" width="10" height="10" fill="#ffffff"/>)");
    std::ofstream(images / "slices.txt") << "frame 10 10 10 10\n";
  }

  [[nodiscard]] const std::filesystem::path& path() const noexcept { return dir_.path(); }

 private:
  testing::TempDirectory dir_;
};

}  // namespace briskal
