/*
 * Decodes an X window dump into packed RGB rows and measures colours on the result. FromXwd checks
 * the header, reads each pixel as a 32-bit word in the dump's own byte order and splits it by the
 * three channel masks. At and Difference take canvas points, which WindowPoint turns into window
 * pixels, so tests need not know the window's size.
 */
#include "tests/support/window_picture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace briskal::testing {
namespace {

// An X window dump: a header of big-endian 32-bit fields, the window's name,
// the colour table, then the pixels as the server holds them.
class XwdDump {
 public:
  explicit XwdDump(const std::string& bytes) : bytes_(bytes) {}

  [[nodiscard]] std::uint32_t Field(std::size_t index) const { return Word(index * 4, false); }
  [[nodiscard]] std::uint32_t Word(std::size_t at, bool littleEndian) const {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
      // The cast comes before widening because char may be signed: a byte such as 0xF0 would
      // otherwise spread ones over the higher bits.
      const auto byte = static_cast<std::uint8_t>(bytes_[at + static_cast<std::size_t>(i)]);
      value |= static_cast<std::uint32_t>(byte) << (littleEndian ? 8 * i : 8 * (3 - i));
    }
    return value;
  }

 private:
  const std::string& bytes_;
};

// One colour channel of the dump's pixels, by its mask, scaled to 0 to 255.
class Channel {
 public:
  explicit Channel(std::uint32_t mask) : mask_(mask) {
    // With no bit set, the search for the lowest one below would never end; Of answers 0 for such
    // a channel.
    if (mask_ == 0) return;
    while (((mask_ >> shift_) & 1u) == 0) ++shift_;
    top_ = mask_ >> shift_;
  }
  [[nodiscard]] std::uint8_t Of(std::uint32_t pixel) const noexcept {
    // Dividing by the mask's own maximum stretches narrow channels: for mask 0xF800 the top is 31,
    // so 31 gives 255 and 16 gives 131. An 8-bit channel comes out unchanged.
    return mask_ == 0 ? 0 : static_cast<std::uint8_t>(((pixel & mask_) >> shift_) * 255u / top_);
  }

 private:
  std::uint32_t mask_;
  int shift_ = 0;
  std::uint32_t top_ = 1;
};

}  // namespace

// An 800 x 568 window is wide, so its canvas is 1600 x 1136 and the scale is one half: point (100,
// 200) lands on pixel (450, 184). The y term is subtracted because window rows count downwards.
std::pair<int, int> WindowPoint(Vec2 canvasPoint, int width, int height) {
  const auto w = static_cast<float>(width), h = static_cast<float>(height);
  const bool wide = w / h > 640.0f / 1136.0f;
  const float canvasW = wide ? w / h * 1136 : 640;
  const float canvasH = wide ? 1136 : h / w * 640;
  return {static_cast<int>(std::lround((canvasPoint.x + canvasW / 2) * w / canvasW)),
          static_cast<int>(std::lround((canvasH / 2 - canvasPoint.y) * h / canvasH))};
}

std::optional<WindowPicture> WindowPicture::FromXwd(const std::string& bytes) {
  // 100 bytes hold 25 header fields, enough for the highest one read here, field 19.
  if (bytes.size() < 100) return std::nullopt;
  const XwdDump dump(bytes);
  const std::uint32_t headerSize = dump.Field(0), version = dump.Field(1), format = dump.Field(2);
  const std::uint32_t width = dump.Field(4), height = dump.Field(5), byteOrder = dump.Field(7);
  const std::uint32_t bitsPerPixel = dump.Field(11), bytesPerLine = dump.Field(12);
  const Channel channels[3] = {Channel(dump.Field(14)), Channel(dump.Field(15)),
                               Channel(dump.Field(16))};
  const std::uint32_t colours = dump.Field(19);
  constexpr std::uint32_t kZPixmap = 2;
  if (version != 7 || format != kZPixmap || bitsPerPixel != 32 || width == 0 || height == 0 ||
      width > 16384 || height > 16384)
    return std::nullopt;
  // The header size already includes the window's name; each colour entry takes 12 bytes. A header
  // of 107 bytes and 256 colours put the first pixel at 3179. The ull suffix keeps the sum from
  // wrapping at 32 bits.
  const std::size_t start = headerSize + colours * 12ull;
  if (bytes.size() < start + static_cast<std::size_t>(bytesPerLine) * height) return std::nullopt;

  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  auto* out = rgb.data();
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) {
      // Rows advance by the dump's line length, not by width * 4, so padding at a row's end is
      // skipped.
      const std::size_t at = start + static_cast<std::size_t>(y) * bytesPerLine + x * 4ull;
      const std::uint32_t pixel = dump.Word(at, byteOrder == 0);
      for (const Channel& channel : channels) *out++ = channel.Of(pixel);
    }
  }
  return WindowPicture(static_cast<int>(width), static_cast<int>(height), std::move(rgb));
}

Rgb WindowPicture::Pixel(int x, int y) const noexcept {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
  const std::uint8_t* p = rgb_.data() + (static_cast<std::size_t>(y) * width_ + x) * 3;
  return {p[0], p[1], p[2]};
}

Rgb WindowPicture::At(Vec2 canvasPoint) const noexcept {
  const auto [cx, cy] = WindowPixel(canvasPoint);
  Rgb sum;
  int count = 0;
  // The square is clipped to the window: around the corner pixel (0, 0) only 25 pixels are
  // averaged. More than four pixels outside, nothing is left and the answer is black.
  for (int y = std::max(0, cy - 4); y <= std::min(height_ - 1, cy + 4); ++y)
    for (int x = std::max(0, cx - 4); x <= std::min(width_ - 1, cx + 4); ++x) {
      const Rgb p = Pixel(x, y);
      sum.r += p.r;
      sum.g += p.g;
      sum.b += p.b;
      ++count;
    }
  if (count == 0) return {};
  return {sum.r / count, sum.g / count, sum.b / count};
}

double WindowPicture::Difference(const WindowPicture& other, Vec2 centre, Vec2 size) const {
  if (width_ != other.width_ || height_ != other.height_) return 255;
  // Canvas y points up, so the top edge is the centre plus half the height. The right and bottom
  // pixels are excluded.
  const auto [left, top] = WindowPixel({centre.x - size.x / 2, centre.y + size.y / 2});
  const auto [right, bottom] = WindowPixel({centre.x + size.x / 2, centre.y - size.y / 2});
  double total = 0;
  long count = 0;
  for (int y = std::max(0, top); y < std::min(height_, bottom); ++y)
    for (int x = std::max(0, left); x < std::min(width_, right); ++x) {
      const Rgb p = Pixel(x, y), q = other.Pixel(x, y);
      total += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
      count += 3;
    }
  // An area with no pixels in the window counts as wholly different, so it can't pass for a match.
  return count > 0 ? total / static_cast<double>(count) : 255;
}

bool WindowPicture::Save(const std::filesystem::path& png) const {
  // SDL only reads the pixels, whatever its signature says.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgb_.data()), width_, height_,
                                         24, width_ * 3, SDL_PIXELFORMAT_RGB24);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, png.c_str()) == 0;
  // This frees only the surface; the pixels stay with rgb_.
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace briskal::testing
