#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/picture_limit.h"

namespace briskal {

// The size a PNG or JPEG declares in its header, read without decoding it,
// so that a picture can be judged before any of its pixels are made.
// nullopt for other bytes, a header cut short, or a size of zero.
[[nodiscard]] std::optional<PixelSize> DeclaredPictureSize(std::string_view bytes);

// A PNG's chunks with only those that make its pixels kept (the critical
// ones and the transparency): the decoder would expand every compressed text
// or profile chunk into memory, however many a small file holds. nullopt for
// bytes that are no run of whole chunks.
[[nodiscard]] std::optional<std::string> PngPixelChunks(std::string_view bytes);

// How many scans a JPEG holds, counted up to `most + 1`: the decoder goes over
// every block of the picture once per scan, and a progressive file can hold
// a hundred thousand scans of a few bytes each.
[[nodiscard]] std::size_t JpegScans(std::string_view bytes, std::size_t most);

}  // namespace briskal
