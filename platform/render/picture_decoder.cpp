#include "platform/render/picture_decoder.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/picture_size.h"
#include "platform/render/memory_stream.h"
#include "platform/svg_size.h"

namespace briskal {
namespace {

// Far above any picture of the game; a longer file is refused unread, since
// its bytes alone would cost that much memory.
constexpr std::uintmax_t kMaxFileBytes = 64 << 20;

std::string Pixels(PixelSize size) {
  return std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
}

DecodedPicture Failed(std::string problem) {
  return {nullptr, std::move(problem)};
}

SDL_RWops* Reader(std::string_view bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

SurfacePtr InPictureFormat(SurfacePtr surface) {
  if (!surface || surface->format->format == kPictureFormat) return surface;
  return SurfacePtr(SDL_ConvertSurfaceFormat(surface.get(), kPictureFormat, 0));
}

PictureLimit LimitOf(SDL_Renderer* renderer) noexcept {
  SDL_RendererInfo info;
  if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return {};
  // Zero means the renderer sets no limit of its own, as the software one.
  return PictureLimit{}.Within(info.max_texture_width).Within(info.max_texture_height);
}

DecodedPicture DecodePicture(std::string_view bytes, const PictureLimit& limit,
                             StopToken stop) {
  const auto declared = DeclaredPictureSize(bytes);
  if (!declared) return Failed("not a PNG or JPEG picture");
  if (!limit.Allows(*declared))
    return Failed(Pixels(*declared) + ", past the limit of " + std::to_string(limit.maxSide()) +
                  " a side");
  if (bytes.size() > kMaxFileBytes) return Failed("too many bytes");
  std::optional<std::string> png;
  if (bytes.starts_with("\x89PNG")) {
    png = PngPixelChunks(bytes);
    if (!png) return Failed("cannot decode: its chunks are cut short");
    bytes = *png;
  } else if (const std::size_t scans = JpegScans(bytes, PictureLimit::kMaxScans);
             scans > PictureLimit::kMaxScans) {
    return Failed("more than " + std::to_string(PictureLimit::kMaxScans) + " scans");
  }
  MemoryStream reader(bytes, stop);
  SurfacePtr surface(IMG_Load_RW(reader.Stream().release(), 1));
  if (stop.stop_requested()) return Failed("stopped");
  if (!surface) return Failed(std::string("cannot decode: ") + IMG_GetError());
  // The decoder follows the header it was given; this only holds it to its word.
  if (!limit.Allows({surface->w, surface->h})) return Failed("decoded past the limit");
  return {InPictureFormat(std::move(surface)), "cannot convert its pixels"};
}

DecodedPicture RasteriseSvg(std::string_view document, Vec2 pixels, const PictureLimit& limit) {
  const auto size = limit.Fit(pixels);
  if (!size) return Failed("no size to draw it at");
  if (document.size() > kMaxFileBytes) return Failed("too many bytes");
  // SDL_image 2.6 leaks the parsed image of a document without a size.
  const auto declared = SvgDocumentSize(document);
  if (!declared) return Failed("no size of its own");
  if (std::string problem = SvgWorkProblem(document, *declared); !problem.empty())
    return Failed(std::move(problem));
  SDL_RWops* reader = Reader(document);
  if (!reader) return Failed("an empty file");
  SurfacePtr surface(IMG_LoadSizedSVG_RW(reader, size->width, size->height));
  SDL_RWclose(reader);
  if (!surface) return Failed(std::string("cannot rasterise: ") + IMG_GetError());
  // SDL_image rounds the size it scales to up, so a raster can come out a
  // pixel past the size asked, and past the limit: it is cut to that size.
  if (surface->w > size->width || surface->h > size->height) {
    SurfacePtr cut(SDL_CreateRGBSurfaceWithFormat(0, std::min(surface->w, size->width),
                                                  std::min(surface->h, size->height), 32,
                                                  kPictureFormat));
    if (!cut) return Failed(std::string("cannot rasterise: ") + SDL_GetError());
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(surface.get(), nullptr, cut.get(), nullptr);
    surface = std::move(cut);
  }
  return {InPictureFormat(std::move(surface)), "cannot convert its pixels"};
}

std::string ReadPictureFile(const std::filesystem::path& file, std::string& bytes) {
  std::error_code error;
  const std::uintmax_t length = std::filesystem::file_size(file, error);
  if (error) return "cannot read the file";
  if (length > kMaxFileBytes) return "a file of " + std::to_string(length) + " bytes";
  std::ifstream in(file, std::ios::binary);
  bytes.assign(std::istreambuf_iterator<char>(in), {});
  return {};
}

}  // namespace briskal
