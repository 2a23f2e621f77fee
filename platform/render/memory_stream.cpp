#include "platform/render/memory_stream.h"

#include <algorithm>
#include <cstring>

namespace briskal {

RwPtr MemoryStream::Stream() {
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

std::size_t MemoryStream::size() const noexcept {
  return read_.empty() ? written_.size() : read_.size();
}

Sint64 MemoryStream::Size(SDL_RWops* rw) {
  return static_cast<Sint64>(Of(rw).size());
}

Sint64 MemoryStream::Seek(SDL_RWops* rw, Sint64 offset, int whence) {
  MemoryStream& stream = Of(rw);
  const Sint64 base = whence == RW_SEEK_SET   ? 0
                      : whence == RW_SEEK_CUR ? static_cast<Sint64>(stream.position_)
                                              : static_cast<Sint64>(stream.size());
  if (base + offset < 0) return -1;
  stream.position_ = static_cast<std::size_t>(base + offset);
  return base + offset;
}

std::size_t MemoryStream::Read(SDL_RWops* rw, void* data, std::size_t size, std::size_t count) {
  MemoryStream& stream = Of(rw);
  if (size == 0 || stream.stop_.stop_requested() || stream.position_ >= stream.read_.size())
    return 0;
  const std::size_t whole = std::min(count, (stream.read_.size() - stream.position_) / size);
  std::memcpy(data, stream.read_.data() + stream.position_, whole * size);
  stream.position_ += whole * size;
  return whole;
}

std::size_t MemoryStream::Write(SDL_RWops* rw, const void* data, std::size_t size,
                                std::size_t count) {
  MemoryStream& stream = Of(rw);
  std::string& out = stream.written_;
  const std::size_t bytes = size * count;
  if (out.size() < stream.position_ + bytes) out.resize(stream.position_ + bytes);
  std::memcpy(out.data() + stream.position_, data, bytes);
  stream.position_ += bytes;
  return count;
}

int MemoryStream::Close(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

MemoryStream& MemoryStream::Of(SDL_RWops* rw) {
  return *static_cast<MemoryStream*>(rw->hidden.unknown.data1);
}

}  // namespace briskal
