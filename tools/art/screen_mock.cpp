/*
 * Composes one named game screen from the art pictures on a canvas of 640 by 1136 units. The name
 * selects a function that returns a list of placements, and these are drawn in list order, so
 * later ones cover earlier ones. Layouts stay in unscaled canvas units; the output scale enters
 * when a placement is turned into a pixel rectangle. The dialog screens start from the machine
 * screen under a dark shade.
 */
#include "tools/art/screen_mock.h"

#include <cmath>
#include <iostream>
#include <map>

#include "tools/art/slice_table.h"

namespace briskal::art {
namespace {

constexpr int kCanvasWidth = 640;
constexpr int kCanvasHeight = 1136;
// Used for the symbols and their glows alike, so that both shrink about the same centre.
constexpr double kCellScale = 0.95;

// The fit decides both the size and the way of rasterising: kNative takes the SVG's own size,
// kStretched fits the picture into the given box, kSliced and kTiled fill the box from a raster at
// the output scale, and kShade needs no picture.
enum class Fit { kNative, kSliced, kTiled, kStretched, kShade };

// One picture on the canvas: centre offset from the canvas centre, y up, as the game places it.
struct Placement {
  std::string picture;  // empty for a translucent black shade
  // The layouts fill this struct by position, so reordering its fields would change their meaning
  // without an error in many places.
  double x = 0;
  double y = 0;
  Fit fit = Fit::kNative;
  double width = 0;  // canvas units, for every fit but kNative
  double height = 0;
  // Multiplies the picture's own size, so it has an effect with kNative alone.
  double scale = 1;
  Uint8 alpha = 255;
};

using Layout = std::vector<Placement>;

// `lit` adds a big win at its brightest: glowing payline cells and flashing covers, in the
// drawing order the game gives them (cell glows under the covers, cover flashes under the line).
void AddMachineBase(Layout& layout, const int (&rows)[3][3], bool lit) {
  layout.push_back({"pattern", 0, 0, Fit::kTiled, kCanvasWidth, kCanvasHeight});
  layout.push_back({"bg", 0, 0});
  // 280 right and 528 up, which is 40 units in from the top right corner.
  layout.push_back({"bt_setting", kCanvasWidth / 2 - 40, kCanvasHeight / 2 - 40});
  for (int reel = 0; reel < 3; ++reel) {
    const double x = 200.0 * reel - 200;
    layout.push_back({"reel", x, -90});
    for (int row = 0; row < 3; ++row) {
      // Row 0 is the lowest because y points up: the rows lie at -170, -90 and -10.
      layout.push_back({"item_" + std::to_string(rows[reel][row]), x, -90 + 80.0 * (row - 1),
                        Fit::kNative, 0, 0, kCellScale});
    }
    if (lit) {
      // Just the middle row glows, at the same height as the payline drawn below.
      layout.push_back({"item_" + std::to_string(rows[reel][1]) + "_on", x, -90, Fit::kNative, 0, 0,
                        kCellScale});
    }
  }
  // A second loop, so that the covers come after the symbols and glows of all three reels.
  for (int reel = 0; reel < 3; ++reel) {
    layout.push_back({"reel_cover", 200.0 * reel - 200, -90});
    if (lit) {
      layout.push_back({"reel_cover_on", 200.0 * reel - 200, -90, Fit::kNative, 0, 0, 1, 200});
    }
  }
  layout.push_back({"line_0", 0, -90});
  layout.push_back({"number_bg", 240, -295, Fit::kSliced, 74, 55});
  layout.push_back({"number_bg", 90, -295, Fit::kSliced, 151, 55});
  layout.push_back({"number_bg", -150, -295, Fit::kSliced, 253, 55});
}

void AddButtonRow(Layout& layout, bool spin_pressed) {
  layout.push_back({spin_pressed ? "bt_spin_on" : "bt_spin", 220, -400});
  layout.push_back({"bt_betmax", 100, -400});
  layout.push_back({"bt_betone", -10, -400});
  layout.push_back({"bt_leader", -120, -400});
  layout.push_back({"bt_free", -230, -400});
}

Layout MachineLayout() {
  // Bottom row first, as the reel strips stand: symbols alternate with blanks.
  const int rows[3][3] = {{3, 0, 5}, {8, 0, 4}, {6, 0, 7}};
  Layout layout;
  AddMachineBase(layout, rows, false);
  AddButtonRow(layout, false);
  return layout;
}

// A big win with the spin key held down, the banner popping and the free-credits glow on.
Layout MachineWinLayout() {
  const int rows[3][3] = {{0, 1, 0}, {0, 2, 0}, {0, 1, 0}};
  Layout layout;
  AddMachineBase(layout, rows, true);
  AddButtonRow(layout, true);
  // Placed exactly where AddButtonRow put "bt_free", so it has to come later to lie over it.
  layout.push_back({"bt_free_fire", -230, -400});
  layout.push_back({"txt_briskal", 0, 0, Fit::kNative, 0, 0, 1.2});
  return layout;
}

Layout DialogBackdrop() {
  const int rows[3][3] = {{3, 0, 5}, {8, 0, 4}, {6, 0, 7}};
  Layout layout;
  AddMachineBase(layout, rows, false);
  AddButtonRow(layout, false);
  // Last in the list, so it darkens the whole machine but none of what a dialog adds afterwards.
  layout.push_back({"", 0, 0, Fit::kShade, kCanvasWidth, kCanvasHeight});
  return layout;
}

Layout FreeCreditsLayout() {
  Layout layout = DialogBackdrop();
  layout.push_back({"popup_empty", 0, 0, Fit::kSliced, 540, 760});
  // The panel is 760 high, so y = 380 centres the title on its top edge.
  layout.push_back({"txt_free_credits", -10, 380});
  layout.push_back({"bt_close", 260, 370});
  layout.push_back({"number_bg", 0, 250, Fit::kSliced, 253, 55});
  layout.push_back({"bt_blue_s", 0, 80, Fit::kSliced, 340, 60});
  layout.push_back({"bt_blue_s", 0, -80, Fit::kSliced, 340, 60});
  layout.push_back({"bt_green_s", 0, -280, Fit::kSliced, 340, 60});
  return layout;
}

Layout SettingsLayout() {
  Layout layout = DialogBackdrop();
  layout.push_back({"popup_empty", 0, 0, Fit::kSliced, 540, 800});
  layout.push_back({"bt_close", 260, 390});
  layout.push_back({"bt_green_s", 0, 310, Fit::kSliced, 340, 60});
  layout.push_back({"icon_sound", -120, 313});
  layout.push_back({"bt_blue_s", 0, 170, Fit::kSliced, 340, 60});
  layout.push_back({"bt_gray", 0, 40, Fit::kSliced, 340, 60});
  layout.push_back({"icon_mute", -120, 43});
  // The stars run from right to left: 100, 50, 0, -50, -100.
  for (int star = 0; star < 5; ++star) layout.push_back({"star", 100 - 50.0 * star, -120});
  layout.push_back({"bt_green_s", 0, -180, Fit::kSliced, 340, 60});
  layout.push_back({"bt_green_s", 0, -310, Fit::kSliced, 340, 60});
  return layout;
}

// The reward alert, with the cross-promotion download button below it for comparison.
Layout AlertLayout() {
  Layout layout = DialogBackdrop();
  layout.push_back({"popup_empty", 0, 150, Fit::kSliced, 540, 360});
  layout.push_back({"icon_cherry", 0, 180, Fit::kStretched, 100, 100});
  layout.push_back({"bt_blue_s", 0, 30, Fit::kSliced, 220, 60});
  // Spans -430 to -70, while the upper panel ends at -30, which leaves a gap of 40.
  layout.push_back({"popup_empty", 0, -250, Fit::kSliced, 540, 360});
  layout.push_back({"bt_blue_s", -120, -370, Fit::kSliced, 220, 60});
  layout.push_back({"bt_green_s", 120, -370, Fit::kSliced, 220, 60});
  layout.push_back({"bt_green_s", 0, -170, Fit::kSliced, 300, 80});
  layout.push_back({"bt_close", 260, -80});
  return layout;
}

// Holds functions, so a layout is built just when its screen is asked for. The map is sorted,
// which also gives MockNames its alphabetical order.
const std::map<std::string, Layout (*)()>& Mocks() {
  static const std::map<std::string, Layout (*)()> mocks = {
      {"machine", MachineLayout},  {"machine-win", MachineWinLayout},
      {"free", FreeCreditsLayout}, {"settings", SettingsLayout},
      {"alert", AlertLayout},
  };
  return mocks;
}

int Px(double units, double scale) {
  return static_cast<int>(std::lround(units * scale));
}

void Draw(const std::filesystem::path& folder, const SliceTable& slices, const Placement& p,
          double scale, SDL_Surface& target) {
  const std::filesystem::path svg = folder / (p.picture + ".svg");
  double width = p.width;
  double height = p.height;
  if (p.fit == Fit::kNative) {
    const SDL_Point native = NativeSize(svg);
    width = native.x * p.scale;
    height = native.y * p.scale;
  }
  // Turns a centre offset with y up into a top left corner with y down. A 540 by 760 panel at 0, 0
  // starts at 320 - 270 = 50 and 568 - 380 = 188; at scale 0.5 the rectangle is 25, 94, 270, 380.
  const SDL_Rect rect{Px(kCanvasWidth / 2.0 + p.x - width / 2, scale),
                      Px(kCanvasHeight / 2.0 - p.y - height / 2, scale), Px(width, scale),
                      Px(height, scale)};
  // Handled before any rasterising, since a shade has no picture to load.
  if (p.fit == Fit::kShade) {
    SurfacePtr shade = MakeSurface(rect.w, rect.h);
    SDL_FillRect(shade.get(), nullptr, SDL_MapRGBA(shade->format, 0, 0, 0, 128));
    SDL_SetSurfaceBlendMode(shade.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect dst = rect;
    SDL_BlitSurface(shade.get(), nullptr, &target, &dst);
    return;
  }
  SurfacePtr picture;
  switch (p.fit) {
    case Fit::kSliced:
    case Fit::kTiled:
      // Rastered at the output scale instead of the box's size, so that corners and tiles keep
      // their proportions however large the box is.
      picture = Rasterise(svg, scale);
      break;
    default:
      picture = RasteriseToFit(svg, rect.w, rect.h);
  }
  if (!picture) {
    std::cerr << p.picture << ": missing\n";
    return;
  }
  SDL_SetSurfaceAlphaMod(picture.get(), p.alpha);
  if (p.fit == Fit::kTiled) {
    BlitTiled(*picture, target, rect);
  } else if (p.fit == Fit::kSliced) {
    const auto slice = slices.find(p.picture);
    // The picture is still drawn, with default borders, so the warning does not cost the rest of
    // the screen.
    if (slice == slices.end()) std::cerr << p.picture << ": drawn sliced but has no borders\n";
    BlitSliced(*picture, slice == slices.end() ? Borders{} : slice->second, scale, target, rect);
  } else {
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    // Centre the raster: fitting keeps the aspect, so it may be a pixel narrower than the rect.
    SDL_Rect dst{rect.x + (rect.w - picture->w) / 2, rect.y + (rect.h - picture->h) / 2, picture->w,
                 picture->h};
    SDL_BlitSurface(picture.get(), nullptr, &target, &dst);
  }
}

}  // namespace

std::vector<std::string> MockNames() {
  std::vector<std::string> names;
  for (const auto& [name, layout] : Mocks()) names.push_back(name);
  return names;
}

SurfacePtr RenderScreenMock(const std::filesystem::path& folder, const std::string& mock,
                            double scale) {
  const auto found = Mocks().find(mock);
  // An unknown name returns null before any file is read; the command line tool answers a null
  // mock with its usage text.
  if (found == Mocks().end()) return nullptr;
  const SliceTable slices = ReadSliceTable(folder / "slices.txt");
  SurfacePtr screen = MakeSurface(Px(kCanvasWidth, scale), Px(kCanvasHeight, scale));
  if (!screen) return nullptr;
  // Opaque black underneath, so transparent parts of the art leave no holes in the saved picture.
  SDL_FillRect(screen.get(), nullptr, SDL_MapRGBA(screen->format, 0, 0, 0, 255));
  for (const Placement& p : found->second()) Draw(folder, slices, p, scale, *screen);
  return screen;
}

}  // namespace briskal::art
