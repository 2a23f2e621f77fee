// briskal-art-sheet: a maintainer's preview of the game's pictures.
//
//   briskal-art-sheet [--scale S] [--out FILE] [--only PREFIX]... [--mock NAME] [FOLDER]
//   briskal-art-sheet --icon SIZE --out FILE SVG
//
// Without --mock it writes a contact sheet of every SVG in FOLDER (default assets/images) and
// prints the sheet's order; with --mock it composes one screen from the pictures; with --icon it
// rasterises one picture, centred in a transparent square of SIZE pixels (the desktop's icons).
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/art/contact_sheet.h"
#include "tools/art/screen_mock.h"

namespace {

int Usage() {
  std::cerr << "usage: briskal-art-sheet [--scale S] [--out FILE] [--only PREFIX]... "
               "[--mock NAME] [FOLDER]\n       briskal-art-sheet --icon SIZE --out FILE SVG\nmocks:";
  for (const std::string& name : briskal::art::MockNames()) std::cerr << " " << name;
  std::cerr << "\n";
  return 2;
}

bool ParseScale(std::string_view text, double& scale) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), scale);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size() && scale > 0 &&
         scale <= 8;
}

// The picture fitted into a square icon, centred; null when it cannot be read.
briskal::art::SurfacePtr RenderIcon(const std::string& svg, int size) {
  const briskal::art::SurfacePtr picture = briskal::art::RasteriseToFit(svg, size, size);
  if (!picture) return nullptr;
  briskal::art::SurfacePtr icon = briskal::art::MakeSurface(size, size);
  SDL_Rect place{(size - picture->w) / 2, (size - picture->h) / 2, picture->w, picture->h};
  SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
  SDL_BlitSurface(picture.get(), nullptr, icon.get(), &place);
  return icon;
}

// Renders and saves the icon, sheet or mock; the surfaces are gone before SDL shuts down.
int Render(const std::string& folder, const std::string& mock, int icon,
           const briskal::art::SheetOptions& options, const std::string& out) {
  const briskal::art::SurfacePtr image =
      icon > 0       ? RenderIcon(folder, icon)
      : mock.empty() ? briskal::art::RenderContactSheet(folder, options)
                     : briskal::art::RenderScreenMock(folder, mock, options.scale);
  if (!image) {
    if (!mock.empty()) return Usage();
    std::cerr << (icon > 0 ? "cannot read " : "no pictures found in ") << folder << "\n";
    return 1;
  }
  if (IMG_SavePNG(image.get(), out.c_str()) != 0) {
    std::cerr << "cannot write " << out << ": " << IMG_GetError() << "\n";
    return 1;
  }
  std::cerr << "wrote " << out << " (" << image->w << "x" << image->h << ")\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = "assets/images";
  std::string out = "art_sheet.png";
  std::string mock;
  int icon = 0;
  briskal::art::SheetOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--scale" && has_value) {
      if (!ParseScale(argv[++i], options.scale)) return Usage();
    } else if (arg == "--out" && has_value) {
      out = argv[++i];
    } else if (arg == "--only" && has_value) {
      options.only.emplace_back(argv[++i]);
    } else if (arg == "--icon" && has_value) {
      const std::string_view size = argv[++i];
      const auto result = std::from_chars(size.data(), size.data() + size.size(), icon);
      if (result.ec != std::errc{} || result.ptr != size.data() + size.size() || icon < 1 ||
          icon > 4096)
        return Usage();
    } else if (arg == "--mock" && has_value) {
      mock = argv[++i];
    } else if (!arg.starts_with("--")) {
      folder = arg;
    } else {
      return Usage();
    }
  }

  if (SDL_Init(0) != 0) {
    std::cerr << "SDL_Init: " << SDL_GetError() << "\n";
    return 1;
  }
  const int status = Render(folder, mock, icon, options, out);
  SDL_Quit();
  return status;
}
