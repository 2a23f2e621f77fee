#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/sdl_handles.h"
#include "platform/stop_token.h"

namespace briskal {

using RwPtr = std::unique_ptr<SDL_RWops, SdlDeleter<SDL_RWclose>>;

// Bytes in memory behind an SDL stream: read from the bytes given (ending
// early once a stop is asked, so that a decoder meets the end of the file
// and gives up within a pass), or written into a growing buffer, for the
// encoders. The stream must not outlive this.
class MemoryStream {
 public:
  explicit MemoryStream(std::string_view bytes = {}, StopToken stop = {}) noexcept
      : read_(bytes), stop_(std::move(stop)) {}
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  // Null when SDL has no memory for it.
  [[nodiscard]] RwPtr Stream();
  // What was written, taken.
  [[nodiscard]] std::string TakeWritten() noexcept { return std::move(written_); }

 private:
  static Sint64 Size(SDL_RWops* rw);
  static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence);
  static std::size_t Read(SDL_RWops* rw, void* data, std::size_t size, std::size_t count);
  static std::size_t Write(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count);
  static int Close(SDL_RWops* rw);
  static MemoryStream& Of(SDL_RWops* rw);
  [[nodiscard]] std::size_t size() const noexcept;

  std::string_view read_;
  StopToken stop_;
  std::string written_;
  std::size_t position_ = 0;
};

}  // namespace briskal
