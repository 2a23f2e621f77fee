#include "platform/picture_codec.h"

#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>

#include "platform/render/memory_stream.h"
#include "platform/render/picture_decoder.h"
#include "platform/render/sdl_handles.h"

namespace briskal {
namespace {

// The pixels as a surface that borrows them.
SurfacePtr Borrow(const PixelData& pixels) {
  // The buffer must hold four bytes a pixel, so 2 by 3 needs 24. Widening the first factor keeps
  // the product out of int.
  if (!PictureLimit{}.Allows({pixels.width, pixels.height}) ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    return nullptr;
  // SDL only reads through the pointer here.
  void* data = const_cast<std::uint8_t*>(pixels.rgba.data());
  // The surface does not copy or own the pixels, so they must outlive it.
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(data, pixels.width, pixels.height, 32,
                                                       pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
}

template <class Save>
std::optional<std::string> Encode(const PixelData& pixels, Save save) {
  const SurfacePtr surface = Borrow(pixels);
  if (!surface) return std::nullopt;
  MemoryStream sink;
  const RwPtr stream = sink.Stream();
  if (!stream || save(surface.get(), stream.get()) != 0) return std::nullopt;
  return sink.TakeWritten();
}

}  // namespace

std::optional<PixelData> DecodePixels(std::string_view bytes, const PictureLimit& limit,
                                      StopToken stop) {
  const DecodedPicture decoded = DecodePicture(bytes, limit, stop);
  if (!decoded.surface) return std::nullopt;
  const SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return std::nullopt;

  PixelData pixels{rgba->w, rgba->h, {}};
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  pixels.rgba.resize(row * static_cast<std::size_t>(rgba->h));
  const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(pixels.rgba.data() + row * static_cast<std::size_t>(y),
                source + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
  return pixels;
}

std::optional<std::string> EncodePng(const PixelData& pixels) {
  // The 0 tells SDL_image not to close the stream, which Encode's RwPtr does.
  return Encode(pixels, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::optional<std::string> EncodeJpeg(const PixelData& pixels, int quality) {
  return Encode(pixels, [quality](SDL_Surface* s, SDL_RWops* rw) {
    return IMG_SaveJPG_RW(s, rw, 0, quality);
  });
}

}  // namespace briskal
