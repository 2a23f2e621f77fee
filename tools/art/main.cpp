// briskal-art-sheet: a maintainer's preview of the game's pictures.
//
//   briskal-art-sheet [--scale S] [--out FILE] [--only PREFIX]... [--mock NAME] [FOLDER]
//   briskal-art-sheet --icon SIZE [--maskable] [--out FILE] PICTURE.svg
//
// Without --mock it writes a contact sheet of every SVG in FOLDER (default assets/images) and
// prints the sheet's order; with --mock it composes one screen from the pictures; with --icon
// it writes a SIZE x SIZE app icon of one picture (the browser build's, web/site_files.js).
#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/art/app_icon.h"
#include "tools/art/contact_sheet.h"
#include "tools/art/screen_mock.h"

namespace {

int Usage() {
  std::cerr << "usage: briskal-art-sheet [--scale S] [--out FILE] [--only PREFIX]... "
               "[--mock NAME] [FOLDER]\n"
               "       briskal-art-sheet --icon SIZE [--maskable] [--out FILE] PICTURE.svg\nmocks:";
  for (const std::string& name : briskal::art::MockNames()) std::cerr << " " << name;
  std::cerr << "\n";
  return 2;
}

bool ParseScale(std::string_view text, double& scale) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), scale);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size() && scale > 0 &&
         scale <= 8;
}

bool ParseIconSize(std::string_view text, int& size) {
  const auto result = std::from_chars(text.data(), text.data() + text.size(), size);
  return result.ec == std::errc{} && result.ptr == text.data() + text.size() && size >= 16 &&
         size <= 4096;
}

// What to draw: a contact sheet, a screen mock, or an app icon.
struct Request {
  std::string folder = "assets/images";
  std::string mock;
  int iconSize = 0;
  bool maskable = false;
  briskal::art::SheetOptions options;
};

// A maskable icon's picture stays inside the middle circle a launcher keeps.
constexpr double kIconShare = 0.84;
constexpr double kMaskableIconShare = 0.56;

briskal::art::SurfacePtr RenderRequest(const Request& request) {
  if (request.iconSize > 0)
    return briskal::art::RenderAppIcon(request.folder, request.iconSize,
                                       request.maskable ? kMaskableIconShare : kIconShare);
  if (!request.mock.empty())
    return briskal::art::RenderScreenMock(request.folder, request.mock, request.options.scale);
  return briskal::art::RenderContactSheet(request.folder, request.options);
}

// Renders and saves the sheet, mock or icon; the surfaces are gone before SDL shuts down.
int Render(const Request& request, const std::string& out) {
  const briskal::art::SurfacePtr image = RenderRequest(request);
  if (!image) {
    if (!request.mock.empty()) return Usage();
    std::cerr << (request.iconSize > 0 ? "cannot read the picture " : "no pictures found in ")
              << request.folder << "\n";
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
  Request request;
  std::string out = "art_sheet.png";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--scale" && has_value) {
      if (!ParseScale(argv[++i], request.options.scale)) return Usage();
    } else if (arg == "--out" && has_value) {
      out = argv[++i];
    } else if (arg == "--only" && has_value) {
      request.options.only.emplace_back(argv[++i]);
    } else if (arg == "--mock" && has_value) {
      request.mock = argv[++i];
    } else if (arg == "--icon" && has_value) {
      if (!ParseIconSize(argv[++i], request.iconSize)) return Usage();
    } else if (arg == "--maskable") {
      request.maskable = true;
    } else if (!arg.starts_with("--")) {
      request.folder = arg;
    } else {
      return Usage();
    }
  }

  if (SDL_Init(0) != 0) {
    std::cerr << "SDL_Init: " << SDL_GetError() << "\n";
    return 1;
  }
  const int status = Render(request, out);
  SDL_Quit();
  return status;
}
