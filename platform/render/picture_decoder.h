#pragma once

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/picture_limit.h"
#include "platform/render/sdl_handles.h"
#include "platform/stop_token.h"

namespace briskal {

// The pixel format pictures are made in: SDL's software renderer blends it
// onto its outputs by its quickest paths, up to twice as fast as the byte
// order the rasteriser and the decoders give.
inline constexpr Uint32 kPictureFormat = SDL_PIXELFORMAT_ARGB8888;

// The surface in kPictureFormat; null when it cannot be converted.
[[nodiscard]] SurfacePtr InPictureFormat(SurfacePtr surface);

// A picture turned into pixels, in kPictureFormat, or why it could not be.
struct DecodedPicture {
  SurfacePtr surface;   // null on failure
  std::string problem;  // for the log, when there is no surface
};

// The limit a renderer's textures set: its largest texture, if it names one.
[[nodiscard]] PictureLimit LimitOf(SDL_Renderer* renderer) noexcept;

// Decodes a PNG or JPEG held in memory (a picture file, a download). A
// picture whose declared size passes `limit` is refused before any pixel is
// decoded: these formats cannot be decoded smaller, and memory stays bounded.
// Only the chunks of a PNG that make its pixels are decoded, and a JPEG of
// more scans than the limit is refused, so the work stays bounded too. Once
// `stop` is asked, the decoder meets the end of the bytes and gives up.
[[nodiscard]] DecodedPicture DecodePicture(std::string_view bytes, const PictureLimit& limit,
                                           StopToken stop = {});

// Rasterises an SVG document at `pixels`, scaled down in proportion where
// that passes `limit`.
[[nodiscard]] DecodedPicture RasteriseSvg(std::string_view document, Vec2 pixels,
                                          const PictureLimit& limit);

// The bytes of a picture file, into `bytes`; else why not. A file too long
// for any picture of the game is refused unread.
[[nodiscard]] std::string ReadPictureFile(const std::filesystem::path& file, std::string& bytes);

}  // namespace briskal
