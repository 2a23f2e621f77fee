#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/sprite.h"
#include "platform/picture_limit.h"
#include "platform/stop_token.h"

namespace briskal {

// PNG or JPEG bytes as RGBA pixels, for pictures made at run time (a
// downloaded banner). nullopt for anything else, for bytes that do not
// decode, and for a picture past the limit, judged on its header before a
// single pixel is decoded. Its work is bounded as the picture decoder bounds
// it, and it ends early, with nullopt, once `stop` is asked.
[[nodiscard]] std::optional<PixelData> DecodePixels(std::string_view bytes,
                                                    const PictureLimit& limit = {},
                                                    StopToken stop = {});

// nullopt when the pixels cannot be encoded.
[[nodiscard]] std::optional<std::string> EncodePng(const PixelData& pixels);
// Quality 0 to 100; JPEG keeps no transparency.
[[nodiscard]] std::optional<std::string> EncodeJpeg(const PixelData& pixels, int quality);

}  // namespace briskal
