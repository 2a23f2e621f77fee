// The nine-slice borders of the asset folder (images/slices.txt), the way the
// game meets them: the input is written as that file beside a small picture,
// the resources read it, and the picture is drawn sliced and tiled into
// elements of several sizes. Whatever the file says, every quad lies within
// its element and takes its texels from within the picture.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/ui/image_mesh.h"
#include "fuzz/require.h"
#include "fuzz/scratch_folder.h"
#include "platform/desktop_resources.h"

namespace briskal {
namespace {

// One asset folder per process, with the picture the borders are for.
const std::filesystem::path& AssetsDir() {
  static const std::filesystem::path path = [] {
    static const ScratchFolder folder("slices");
    std::filesystem::create_directories(folder.path() / "images");
    std::ofstream(folder.path() / "images" / "frame.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">)"
        << R"(<rect width="30" height="30" fill="#ff0000"/></svg>)";
    return folder.path();
  }();
  return path;
}

constexpr Vec2 kSizes[] = {{100, 40}, {30, 30}, {4, 300}, {1, 1}, {0, 0}, {5000, 3}};
// Rounding of the quads' edges, in units of the element.
constexpr float kSlack = 1e-3f;

bool Within(float value, float low, float high) {
  return std::isfinite(value) && value >= low - kSlack && value <= high + kSlack;
}

}  // namespace
}  // namespace briskal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briskal;
  {
    std::ofstream out(AssetsDir() / "images" / "slices.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  DesktopResources resources(AssetsDir());
  const SpritePtr sprite = resources.LoadSprite("Images/frame");
  FUZZ_REQUIRE(sprite);
  const SliceBorder& b = sprite->border;
  FUZZ_REQUIRE(b.left >= 0 && b.bottom >= 0 && b.right >= 0 && b.top >= 0);

  for (ImageType type : {ImageType::kSliced, ImageType::kTiled})
    for (Vec2 element : kSizes) {
      const auto quads = BuildImageMesh(sprite.get(), type, element, 1);
      FUZZ_REQUIRE(quads.size() <= static_cast<std::size_t>(kMaxTiles) + 9);
      for (const ImageQuad& q : quads) {
        FUZZ_REQUIRE(Within(q.x0, -element.x / 2, element.x / 2));
        FUZZ_REQUIRE(Within(q.x1, -element.x / 2, element.x / 2));
        FUZZ_REQUIRE(Within(q.y0, -element.y / 2, element.y / 2));
        FUZZ_REQUIRE(Within(q.y1, -element.y / 2, element.y / 2));
        for (float uv : {q.u0, q.u1, q.v0, q.v1}) FUZZ_REQUIRE(Within(uv, 0, 1));
      }
    }
  return 0;
}
