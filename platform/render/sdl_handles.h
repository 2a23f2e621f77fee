#pragma once

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <SDL2/SDL_ttf.h>

#include <memory>

namespace briskal {

// Owning handles for the SDL objects, each freed by its own function.
template <auto Free>
struct SdlDeleter {
  template <class T>
  void operator()(T* p) const noexcept {
    Free(p);
  }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter<SDL_DestroyWindow>>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter<SDL_DestroyRenderer>>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlDeleter<SDL_DestroyTexture>>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter<SDL_FreeSurface>>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter<TTF_CloseFont>>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter<Mix_FreeChunk>>;

// Keeps SDL_ttf initialised while alive; sessions nest.
class TtfSession {
 public:
  TtfSession() noexcept : ok_(TTF_Init() == 0) {}
  TtfSession(const TtfSession&) = delete;
  TtfSession& operator=(const TtfSession&) = delete;
  ~TtfSession() {
    if (ok_) TTF_Quit();
  }
  [[nodiscard]] bool ok() const noexcept { return ok_; }

 private:
  bool ok_;
};

}  // namespace briskal
