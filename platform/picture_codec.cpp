#include "platform/picture_codec.h"

#include <SDL2/SDL_image.h>

#include <cstdint>
#include <cstring>

#include "platform/render/picture_decoder.h"
#include "platform/render/sdl_handles.h"

namespace briskal {
namespace {

using RwPtr = std::unique_ptr<SDL_RWops, SdlDeleter<SDL_RWclose>>;

// A growing buffer behind an SDL stream, for the encoders.
struct Sink {
  std::string bytes;
  std::size_t position = 0;

  static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes.size()); }
  static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
    Sink& sink = Of(rw);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(sink.position)
                                                : static_cast<Sint64>(sink.bytes.size());
    if (base + offset < 0) return -1;
    sink.position = static_cast<std::size_t>(base + offset);
    return base + offset;
  }
  static std::size_t Read(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
  static std::size_t Write(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
    Sink& sink = Of(rw);
    const std::size_t bytes = size * count;
    if (sink.bytes.size() < sink.position + bytes) sink.bytes.resize(sink.position + bytes);
    std::memcpy(sink.bytes.data() + sink.position, data, bytes);
    sink.position += bytes;
    return count;
  }
  static int Close(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
  }
  static Sink& Of(SDL_RWops* rw) { return *static_cast<Sink*>(rw->hidden.unknown.data1); }

  [[nodiscard]] RwPtr Stream() {
    RwPtr rw(SDL_AllocRW());
    if (!rw) return rw;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = &Size;
    rw->seek = &Seek;
    rw->read = &Read;
    rw->write = &Write;
    rw->close = &Close;
    rw->hidden.unknown.data1 = this;
    return rw;
  }
};

// The pixels as a surface that borrows them.
SurfacePtr Borrow(const PixelData& pixels) {
  if (!PictureLimit{}.Allows({pixels.width, pixels.height}) ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    return nullptr;
  // SDL only reads through the pointer here.
  void* data = const_cast<std::uint8_t*>(pixels.rgba.data());
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(data, pixels.width, pixels.height, 32,
                                                       pixels.width * 4, SDL_PIXELFORMAT_RGBA32));
}

template <class Save>
std::optional<std::string> Encode(const PixelData& pixels, Save save) {
  const SurfacePtr surface = Borrow(pixels);
  if (!surface) return std::nullopt;
  Sink sink;
  const RwPtr stream = sink.Stream();
  if (!stream || save(surface.get(), stream.get()) != 0) return std::nullopt;
  return std::move(sink.bytes);
}

}  // namespace

std::optional<PixelData> DecodePixels(std::string_view bytes, const PictureLimit& limit,
                                      std::stop_token stop) {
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
  return Encode(pixels, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::optional<std::string> EncodeJpeg(const PixelData& pixels, int quality) {
  return Encode(pixels, [quality](SDL_Surface* s, SDL_RWops* rw) {
    return IMG_SaveJPG_RW(s, rw, 0, quality);
  });
}

}  // namespace briskal
