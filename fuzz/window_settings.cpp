// The window file of the data directory, as the game reads it at start-up:
// what parses is a real window and writes back as the same settings, and
// whatever the file held, the window it opens lies on a display.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/window_settings.h"
#include "fuzz/require.h"

namespace briskal {
namespace {

// A landscape display and a portrait one beside it, set higher.
const std::vector<DisplayArea> kDisplays{{0, 0, 1920, 1080}, {1920, -400, 1080, 1920}};
constexpr int kFirstStartWidth = 585, kFirstStartHeight = 1040;

bool Within(const WindowSettings& window, const DisplayArea& display) {
  return *window.x >= display.x && *window.y >= display.y &&
         *window.x + window.width <= display.x + display.width &&
         *window.y + window.height <= display.y + display.height;
}

}  // namespace
}  // namespace briskal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briskal;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = ParseWindowSettings(text);
  if (parsed) {
    FUZZ_REQUIRE(parsed->width > 0 && parsed->height > 0);
    FUZZ_REQUIRE(parsed->x.has_value() == parsed->y.has_value());
    FUZZ_REQUIRE(ParseWindowSettings(FormatWindowSettings(*parsed)) == parsed);
  }

  const WindowSettings fitted = FitToDisplays(parsed.value_or(WindowSettings{}), kDisplays,
                                              kFirstStartWidth, kFirstStartHeight);
  FUZZ_REQUIRE(fitted.width > 0 && fitted.height > 0);
  FUZZ_REQUIRE(fitted.x.has_value() == fitted.y.has_value());
  if (fitted.x) {
    FUZZ_REQUIRE(
        std::ranges::any_of(kDisplays, [&](const DisplayArea& d) { return Within(fitted, d); }));
  } else {
    // Centred on the first display, which must hold it.
    FUZZ_REQUIRE(fitted.width <= kDisplays.front().width &&
                 fitted.height <= kDisplays.front().height);
  }
  return 0;
}
