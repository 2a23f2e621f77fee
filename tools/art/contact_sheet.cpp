/*
 * Rasterises the SVG pictures of a folder and packs them into rows on one sheet. It works in two
 * passes: the first gives each picture a rectangle and so finds the size of the sheet, the second
 * draws into those rectangles and prints the list. A picture that cannot be rasterised is reported
 * on stderr and takes no place or index.
 */
#include "tools/art/contact_sheet.h"

#include <algorithm>
#include <iostream>

#include "tools/art/slice_table.h"

namespace briskal::art {
namespace {

constexpr int kMargin = 12;
constexpr int kChecker = 8;
constexpr int kRowWidth = 1800;    // pixels; a wider picture gets a row of its own
constexpr int kTallPicture = 600;  // pixels

// Owns its picture; `rect` stays empty until the layout pass fills it.
struct Placed {
  std::string name;
  SurfacePtr picture;
  SDL_Rect rect;
};

// One matching prefix is enough. Names are relative to the folder, so a picture in a subfolder
// starts with that subfolder's name.
bool Wanted(const std::string& name, const std::vector<std::string>& only) {
  if (only.empty()) return true;
  return std::any_of(only.begin(), only.end(),
                     [&name](const std::string& prefix) { return name.starts_with(prefix); });
}

// Two greys, so that both dark and light art and its transparency stay visible.
void FillChecker(SDL_Surface& target, const SDL_Rect& area) {
  const Uint32 light = SDL_MapRGBA(target.format, 118, 118, 124, 255);
  const Uint32 dark = SDL_MapRGBA(target.format, 92, 92, 98, 255);
  for (int y = area.y; y < area.y + area.h; y += kChecker) {
    for (int x = area.x; x < area.x + area.w; x += kChecker) {
      // Clips the last cells to the area: a width of 20 gives cells of 8, 8 and 4.
      SDL_Rect cell{x, y, std::min(kChecker, area.x + area.w - x),
                    std::min(kChecker, area.y + area.h - y)};
      // Counted from the area's own corner, so each picture starts with a light cell wherever it
      // lies.
      const bool odd = (((x - area.x) / kChecker) + ((y - area.y) / kChecker)) % 2 != 0;
      SDL_FillRect(&target, &cell, odd ? dark : light);
    }
  }
}

}  // namespace

std::vector<std::string> ListPictures(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error code the walk does not throw on a missing folder but ends, which gives an empty
  // list.
  for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (it->path().extension() != ".svg") continue;
    std::filesystem::path relative = std::filesystem::relative(it->path(), folder);
    relative.replace_extension();
    names.push_back(relative.generic_string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

SurfacePtr RenderContactSheet(const std::filesystem::path& folder, const SheetOptions& options) {
  const SliceTable slices = ReadSliceTable(folder / "slices.txt");
  std::vector<Placed> placed;
  for (const std::string& name : ListPictures(folder)) {
    if (!Wanted(name, options.only)) continue;
    SurfacePtr picture = Rasterise(folder / (name + ".svg"), options.scale);
    if (!picture) {
      std::cerr << name << ": cannot be rasterised\n";
      continue;
    }
    placed.push_back({name, std::move(picture), {}});
  }
  // Full-screen pictures go last, so that they do not leave a tall empty row beside them.
  std::stable_partition(placed.begin(), placed.end(),
                        [](const Placed& p) { return p.picture->h <= kTallPicture; });
  int x = kMargin;
  int y = kMargin;
  int row_height = 0;
  int sheet_width = 0;
  for (Placed& p : placed) {
    // The first test keeps a picture wider than a row from wrapping at the row's start and leaving
    // an empty row above it.
    if (x > kMargin && x + p.picture->w > kRowWidth) {
      x = kMargin;
      y += row_height + kMargin;
      row_height = 0;
    }
    p.rect = {x, y, p.picture->w, p.picture->h};
    x += p.picture->w + kMargin;
    row_height = std::max(row_height, p.picture->h);
    // x already includes the right margin: a lone picture 100 wide gives 12 + 100 + 12 = 124.
    sheet_width = std::max(sheet_width, x);
  }
  if (placed.empty()) return nullptr;

  SurfacePtr sheet = MakeSurface(sheet_width, y + row_height + kMargin);
  if (!sheet) return nullptr;
  SDL_FillRect(sheet.get(), nullptr, SDL_MapRGBA(sheet->format, 40, 40, 44, 255));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    Placed& p = placed[i];
    FillChecker(*sheet, p.rect);
    SDL_SetSurfaceBlendMode(p.picture.get(), SDL_BLENDMODE_BLEND);
    // A copy, because SDL writes the clipped rectangle back into the one it is given.
    SDL_Rect dst = p.rect;
    SDL_BlitSurface(p.picture.get(), nullptr, sheet.get(), &dst);
    std::cout << i << " " << p.name << " " << p.picture->w << "x" << p.picture->h;
    if (const auto slice = slices.find(p.name); slice != slices.end()) {
      const Borders& b = slice->second;
      std::cout << " sliced " << b.left << " " << b.bottom << " " << b.right << " " << b.top;
    }
    std::cout << "\n";
  }
  return sheet;
}

}  // namespace briskal::art
