/*
 * Keeps each raster as one file: a header, then the raw pixels. KeyOf turns a picture's path, size
 * and bytes into a file name and a content digest, and Find and Store both work from that key.
 * Store writes the file and then trims the directory to the budget, while Find checks length,
 * header and pixel digest before it hands out a surface. Failures end in a null surface or a quiet
 * return, so callers can carry on without the cache.
 */
#include "platform/render/raster_cache.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "platform/crypto.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMagic = "briskal raster 1\n";
constexpr std::string_view kExtension = ".raster";
constexpr std::size_t kDigestLength = 64;  // SHA-256 in hexadecimal
// Magic, width, height, pixel format, the content's and the pixels' digests.
constexpr std::size_t kHeaderLength = kMagic.size() + 3 * 4 + 2 * kDigestLength;

// Lowest byte first on every machine, as WordAt reads it: 0x0102 goes out as 02 01 00 00.
void PutWord(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>(value >> shift));
}

std::uint32_t WordAt(std::string_view in, std::size_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i)
    value = value << 8 | static_cast<std::uint8_t>(in[at + static_cast<std::size_t>(i)]);
  return value;
}

// Takes in any padding at the row ends, so both callers first make sure that the pitch is exactly
// four bytes a pixel. The view lasts only as long as the surface.
std::string_view PixelsOf(const SDL_Surface& surface) {
  return {static_cast<const char*>(surface.pixels),
          static_cast<std::size_t>(surface.pitch) * static_cast<std::size_t>(surface.h)};
}

// A digest, or empty when libcrypto fails: then nothing matches it.
std::string Digest(std::string_view bytes) {
  try {
    return crypto::Sha256Hex(bytes);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

RasterCache::Key RasterCache::KeyOf(const fs::path& file, std::string_view content,
                                    PixelSize size) const {
  if (!enabled()) return {};
  std::error_code error;
  const fs::path where = fs::absolute(file, error);
  // The content stays out of the name, so an edited picture replaces its old raster, while each
  // size gets a file of its own.
  const std::string name = Digest((error ? file : where).string() + "\n" +
                                  std::to_string(size.width) + "x" + std::to_string(size.height));
  // A failed digest must leave the name empty, without the extension, since Find and Store test
  // for that.
  return {name.empty() ? name : name + std::string(kExtension), Digest(content), size};
}

SurfacePtr RasterCache::Find(const Key& key) const {
  if (!enabled() || key.name.empty() || key.content.empty()) return nullptr;
  const fs::path path = directory_ / key.name;
  const std::size_t pixels = static_cast<std::size_t>(key.size.width) * key.size.height * 4;
  std::error_code error;
  // The length must match exactly: a 100 x 50 raster takes 157 + 20000 = 20157 bytes. A cut-off
  // file is turned away here before a surface is made.
  if (fs::file_size(path, error) != kHeaderLength + pixels || error) return nullptr;

  std::ifstream in(path, std::ios::binary);
  std::string header(kHeaderLength, '\0');
  if (!in.read(header.data(), static_cast<std::streamsize>(header.size()))) return nullptr;
  const std::string_view h = header;
  const std::size_t words = kMagic.size();
  if (!h.starts_with(kMagic) || WordAt(h, words) != static_cast<std::uint32_t>(key.size.width) ||
      WordAt(h, words + 4) != static_cast<std::uint32_t>(key.size.height) ||
      h.substr(words + 12, kDigestLength) != key.content)
    return nullptr;
  const std::uint32_t format = WordAt(h, words + 8);
  // The pixel digest does not cover the format, so it is checked by itself: the length and the
  // read below count on four bytes a pixel.
  if (SDL_ISPIXELFORMAT_FOURCC(format) || SDL_BYTESPERPIXEL(format) != 4) return nullptr;
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormat(0, key.size.width, key.size.height, 32, format));
  // The pixels are read in one run, which fits only rows without padding.
  if (!surface || surface->pitch != key.size.width * 4) return nullptr;
  if (!in.read(static_cast<char*>(surface->pixels), static_cast<std::streamsize>(pixels)))
    return nullptr;
  if (Digest(PixelsOf(*surface)) != h.substr(words + 12 + kDigestLength, kDigestLength))
    return nullptr;
  return surface;
}

void RasterCache::Store(const Key& key, const SDL_Surface& raster) const {
  if (!enabled() || key.name.empty() || key.content.empty() || raster.w != key.size.width ||
      raster.h != key.size.height || raster.format->BytesPerPixel != 4 ||
      raster.pitch != raster.w * 4 || SDL_MUSTLOCK(&raster))
    return;
  const std::string pixelDigest = Digest(PixelsOf(raster));
  // An empty digest would shorten the header, and Find would refuse the file.
  if (pixelDigest.empty()) return;
  std::string header(kMagic);
  PutWord(header, static_cast<std::uint32_t>(raster.w));
  PutWord(header, static_cast<std::uint32_t>(raster.h));
  PutWord(header, raster.format->format);
  header += key.content;
  header += pixelDigest;

  std::error_code error;
  fs::create_directories(directory_, error);
  // Written aside, then renamed into place: a run reading meanwhile, or one
  // killed while writing, never meets half a file under the name.
  const fs::path path = directory_ / key.name;
  // The process id keeps two runs from writing to one file, and the ending keeps KeepWithinBudget
  // from counting or removing it.
  const fs::path partial = path.string() + "." + std::to_string(getpid()) + ".part";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    const std::string_view pixels = PixelsOf(raster);
    out.write(header.data(), static_cast<std::streamsize>(header.size()));
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    // Flushing brings out a failed open or a full disk before the rename can put the file in
    // place.
    if (!out.flush()) {
      out.close();
      fs::remove(partial, error);
      return;
    }
  }
  fs::rename(partial, path, error);
  if (error) {
    fs::remove(partial, error);
    return;
  }
  KeepWithinBudget();
}

void RasterCache::KeepWithinBudget() const {
  struct Kept {
    fs::path path;
    fs::file_time_type made;
    std::uintmax_t bytes;
  };
  std::vector<Kept> kept;
  std::uintmax_t total = 0;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory_, error)) {
    if (entry.path().extension() != kExtension) continue;
    std::error_code ignored;
    const std::uintmax_t bytes = entry.file_size(ignored);
    if (ignored) continue;
    kept.push_back({entry.path(), entry.last_write_time(ignored), bytes});
    total += bytes;
  }
  if (total <= budget_) return;
  // Find leaves the write time alone, so age counts here, not use. With a budget of 128, files of
  // 60, 50 and 30 from oldest to newest lose only the 60.
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.made < b.made; });
  for (const Kept& file : kept) {
    if (total <= budget_) break;
    // A file that could not be removed still counts, and the next oldest is tried.
    if (fs::remove(file.path, error)) total -= file.bytes;
  }
}

}  // namespace briskal
