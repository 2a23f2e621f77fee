#include "platform/picture_size.h"

#include <cstdint>

namespace briskal {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

std::uint32_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < count; ++i)
    value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
  return value;
}

std::optional<PixelSize> Size(std::uint32_t width, std::uint32_t height) {
  // PNG allows sides up to 2^31 - 1; an int holds them all.
  if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

// The first chunk of a PNG is its header: width and height, 4 bytes each.
std::optional<PixelSize> PngSize(std::string_view bytes) {
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return Size(BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4));
}

// Start-of-frame markers: 0xC0 to 0xCF but for the table and arithmetic-code
// markers C4, C8 and CC.
bool StartsFrame(std::uint8_t marker) {
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// A JPEG is a run of marked segments; the frame header holds the size.
std::optional<PixelSize> JpegSize(std::string_view bytes) {
  std::size_t at = 2;
  while (at + 1 < bytes.size()) {
    if (static_cast<std::uint8_t>(bytes[at]) != 0xff) return std::nullopt;
    const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    at += 2;
    // Markers without a segment: restarts and the lone TEM.
    if ((marker >= 0xd0 && marker <= 0xd7) || marker == 0x01) continue;
    // Image data or the end before any frame header: no size to read.
    if (marker == 0xda || marker == 0xd9 || at + 2 > bytes.size()) return std::nullopt;
    const std::size_t length = BigEndian(bytes, at, 2);
    if (length < 2) return std::nullopt;
    if (StartsFrame(marker)) {
      if (length < 7 || at + 7 > bytes.size()) return std::nullopt;
      return Size(BigEndian(bytes, at + 5, 2), BigEndian(bytes, at + 3, 2));
    }
    at += length;
  }
  return std::nullopt;
}

// Markers that stand alone, without a length: restarts, the lone TEM, and
// the start and end of the image.
bool StandsAlone(std::uint8_t marker) {
  return (marker >= 0xd0 && marker <= 0xd9) || marker == 0x01;
}

}  // namespace

std::optional<std::string> PngPixelChunks(std::string_view bytes) {
  if (!bytes.starts_with(kPngSignature)) return std::nullopt;
  std::string kept(kPngSignature);
  std::size_t at = kPngSignature.size();
  // Length, type, data and CRC: 12 bytes besides the data.
  while (at + 12 <= bytes.size()) {
    const std::uint32_t length = BigEndian(bytes, at, 4);
    if (length > 0x7fffffff || length > bytes.size() - at - 12) return std::nullopt;
    const std::string_view chunk = bytes.substr(at, length + 12);
    const std::string_view type = chunk.substr(4, 4);
    // A capital first letter marks a chunk a decoder cannot do without.
    const bool critical = type[0] >= 'A' && type[0] <= 'Z';
    if (critical || type == "tRNS") kept += chunk;
    at += chunk.size();
    if (type == "IEND") return kept;
  }
  return std::nullopt;
}

std::size_t JpegScans(std::string_view bytes, std::size_t most) {
  std::size_t scans = 0;
  std::size_t at = 2;
  while (at + 1 < bytes.size() && scans <= most) {
    if (static_cast<std::uint8_t>(bytes[at]) != 0xff) {
      ++at;  // entropy-coded data between markers
      continue;
    }
    const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
    // Fill bytes, and a 0xff byte of the data, stuffed with a zero.
    if (marker == 0xff || marker == 0x00) {
      ++at;
      continue;
    }
    at += 2;
    if (StandsAlone(marker)) continue;
    if (at + 2 > bytes.size()) break;
    if (marker == 0xda) ++scans;
    at += BigEndian(bytes, at, 2);
  }
  return scans;
}

std::optional<PixelSize> DeclaredPictureSize(std::string_view bytes) {
  if (bytes.starts_with(kPngSignature)) return PngSize(bytes);
  if (bytes.starts_with("\xff\xd8")) return JpegSize(bytes);
  return std::nullopt;
}

}  // namespace briskal
