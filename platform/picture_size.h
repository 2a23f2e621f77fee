#pragma once

#include <optional>
#include <string_view>

#include "platform/picture_limit.h"

namespace briskal {

// The size a PNG or JPEG declares in its header, read without decoding it,
// so that a picture can be judged before any of its pixels are made.
// nullopt for other bytes, a header cut short, or a size of zero.
[[nodiscard]] std::optional<PixelSize> DeclaredPictureSize(std::string_view bytes);

}  // namespace briskal
