// The number boxes of the machine screen and the free-credits screen, looked
// at pixel by pixel at twice the design's resolution: each label's ink is
// what the frame shows with the label drawn and not with it. Lit digits lie
// on their ghost digits, inside the gold frame, clear of the caption above.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/outline.h"
#include "engine/ui/text.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "ui/display_format.h"
#include "ui/number.h"

namespace briskal {
namespace {

using testing::GameFixture;
using testing::Player;

// The gold ring of "Images/number_bg" is 3 units wide on every side.
constexpr float kRing = 3;

// Canvas-unit bounds, y up.
struct Bounds {
  float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
  [[nodiscard]] bool empty() const { return right < left; }
};

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "[" << b.left << ", " << b.right << "] x [" << b.bottom << ", " << b.top << "]";
}

// The pixels one label adds to a frame.
struct Ink {
  std::vector<bool> on;
  int count = 0;
  Bounds bounds;
};

class NumberBoxesTest : public ::testing::Test {
 protected:
  static constexpr int kScale = 2;

  void SetUp() override {
    fixture.Launch();
    fixture.Run(0.5);
    screen = fixture.Find("GameView");
  }

  // Looks at the labels of one screen: those named are hidden from the frame
  // the ink of each is measured against.
  void Isolate(std::initializer_list<const char*> labels) {
    for (const char* name : labels) Label(name).SetEnabled(false);
    player.Render();
    bare = Frame();
  }

  static GameObject* Named(GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (const auto& child : root.children())
      if (GameObject* found = Named(*child, name)) return found;
    return nullptr;
  }

  GameObject& Object(const char* name) {
    GameObject* object = screen ? Named(*screen, name) : nullptr;
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }

  Text& Label(const char* name) { return *Object(name).GetComponent<Text>(); }

  std::vector<Rgba8> Frame() {
    std::vector<Rgba8> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(player.renderer().Pixel(x, y));
    return pixels;
  }

  // The ink of one label, drawn alone, its outline drawn or not.
  Ink InkOf(const char* name, bool outline = true) {
    Text& text = Label(name);
    Outline* effect = text.gameObject().GetComponent<Outline>();
    if (effect) effect->SetEnabled(outline);
    text.SetEnabled(true);
    player.Render();
    const std::vector<Rgba8> drawn = Frame();
    text.SetEnabled(false);
    if (effect) effect->SetEnabled(true);

    Ink ink;
    ink.on.resize(drawn.size());
    const CanvasView& view = player.renderer().renderer().view();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const std::size_t i = static_cast<std::size_t>(y * width + x);
        const Rgba8 a = drawn[i], b = bare[i];
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24) continue;
        ink.on[i] = true;
        ++ink.count;
        const Vec2 low = view.ToCanvas({static_cast<float>(x), static_cast<float>(y + 1)});
        const Vec2 high = view.ToCanvas({static_cast<float>(x + 1), static_cast<float>(y)});
        ink.bounds = {std::min(ink.bounds.left, low.x), std::min(ink.bounds.bottom, low.y),
                      std::max(ink.bounds.right, high.x), std::max(ink.bounds.top, high.y)};
      }
    return ink;
  }

  // The frame's window inside its gold ring.
  Bounds WindowOf(const char* name) {
    const GameObject& frame = Object(name);
    const Vec2 c = Player::CentreOf(frame);
    return {c.x - frame.size.x / 2 + kRing, c.y - frame.size.y / 2 + kRing,
            c.x + frame.size.x / 2 - kRing, c.y + frame.size.y / 2 - kRing};
  }

  // Pixels of `ink` with no pixel of `under` within one pixel of them.
  int Astray(const Ink& ink, const Ink& under) const {
    int astray = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        if (!ink.on[static_cast<std::size_t>(y * width + x)]) continue;
        bool covered = false;
        for (int dy = -1; dy <= 1 && !covered; ++dy)
          for (int dx = -1; dx <= 1 && !covered; ++dx) {
            const int nx = x + dx, ny = y + dy;
            covered = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                      under.on[static_cast<std::size_t>(ny * width + nx)];
          }
        astray += !covered;
      }
    return astray;
  }

  GameFixture fixture{{.screenWidth = 640 * kScale, .screenHeight = 1136 * kScale}};
  Player player{fixture};
  GameObject* screen = nullptr;  // whose labels are looked at
  int width = 640 * kScale, height = 1136 * kScale;
  std::vector<Rgba8> bare;
};

struct BoxCase {
  const char* frame;
  const char* ghost;
  const char* lit;
  const char* caption;
  const char* full;    // every ghost digit lit
  const char* number;  // a number that lights some
};

class NumberBoxTable : public NumberBoxesTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NumberBoxTable, LitDigitsLieOnTheirGhostsInsideTheFrameBelowTheCaption) {
  const BoxCase& c = GetParam();
  Isolate({"Bet Shadow", "Bet Number", "Bet Label", "Win Shadow", "Win Number", "Win Label",
           "Credit Shadow", "Credit Number", "Credit Label"});
  const Bounds window = WindowOf(c.frame);
  const Ink ghost = InkOf(c.ghost);
  const Ink caption = InkOf(c.caption);
  Text& lit = Label(c.lit);
  lit.text = c.full;
  const Ink litAll = InkOf(c.lit);
  const Ink litFill = InkOf(c.lit, false);
  lit.text = c.number;
  const Ink litSome = InkOf(c.lit, false);
  ASSERT_GT(ghost.count, 0);
  ASSERT_GT(litSome.count, 0);

  for (const Ink* ink : {&ghost, &litAll}) {
    EXPECT_GE(ink->bounds.left, window.left) << ink->bounds << " in " << window;
    EXPECT_LE(ink->bounds.right, window.right) << ink->bounds << " in " << window;
    EXPECT_GE(ink->bounds.bottom, window.bottom) << ink->bounds << " in " << window;
    EXPECT_LE(ink->bounds.top, window.top) << ink->bounds << " in " << window;
  }
  EXPECT_GT(caption.bounds.bottom, litAll.bounds.top + 2) << "caption " << caption.bounds;

  // Every ghost segment lit: the lit digits cover the ghost's exactly.
  const float pixel = 1.0f / kScale;
  EXPECT_NEAR(litFill.bounds.left, ghost.bounds.left, pixel) << litFill.bounds << ghost.bounds;
  EXPECT_NEAR(litFill.bounds.right, ghost.bounds.right, pixel) << litFill.bounds << ghost.bounds;
  EXPECT_NEAR(litFill.bounds.top, ghost.bounds.top, pixel) << litFill.bounds << ghost.bounds;
  EXPECT_NEAR(litFill.bounds.bottom, ghost.bounds.bottom, pixel) << litFill.bounds << ghost.bounds;
  EXPECT_EQ(Astray(litFill, ghost), 0);
  EXPECT_EQ(Astray(ghost, litFill), 0);
  // A smaller number lights only segments of its ghost digits.
  EXPECT_EQ(Astray(litSome, ghost), 0) << c.number;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, NumberBoxTable,
    ::testing::Values(BoxCase{"Bet", "Bet Shadow", "Bet Number", "Bet Label", "8", "3"},
                      BoxCase{"Win", "Win Shadow", "Win Number", "Win Label", "8,888", "1,250"},
                      BoxCase{"Credits", "Credit Shadow", "Credit Number", "Credit Label",
                              "888,888,888", "1,234,567"}),
    [](const auto& info) { return std::string(info.param.frame); });

// Past nine digits, up to the largest balance the store holds, the credits
// box shows every digit: its ghost grows an "8" for each digit more, and ghost
// and lit digits shrink alike, so that they still lie on each other.
TEST_F(NumberBoxesTest, ALongerBalanceShrinksWithItsGhostAndStillLiesOnIt) {
  Game& game = fixture.game();
  for (const std::int64_t credit : {std::int64_t{1234567890}, std::int64_t{9999999999},
                                    std::numeric_limits<std::int64_t>::max()}) {
    SCOPED_TRACE(credit);
    game.creditNumber->SetNumber(credit);
    fixture.Step();
    Isolate({"Bet Shadow", "Bet Number", "Bet Label", "Win Shadow", "Win Number", "Win Label",
             "Credit Shadow", "Credit Number", "Credit Label"});
    const std::string shown = Label("Credit Number").text;
    EXPECT_EQ(shown, FormatN0(credit));
    std::string eights = shown;
    for (char& c : eights)
      if (c != ',') c = '8';
    EXPECT_EQ(Label("Credit Shadow").text, eights);
    const Bounds window = WindowOf("Credits");
    const Ink ghost = InkOf("Credit Shadow");
    const Ink lit = InkOf("Credit Number", false);
    ASSERT_GT(lit.count, 0);
    EXPECT_GE(ghost.bounds.left, window.left) << ghost.bounds << " in " << window;
    EXPECT_LE(ghost.bounds.right, window.right) << ghost.bounds << " in " << window;
    EXPECT_EQ(Astray(lit, ghost), 0) << "every lit segment on a ghost one";
    // As wide as its ghost: the same size, the same place.
    EXPECT_NEAR(lit.bounds.right, ghost.bounds.right, 1.0f) << lit.bounds << ghost.bounds;
    if (credit == 1234567890) {
      Label("Credit Shadow").SetEnabled(true);
      Label("Credit Number").SetEnabled(true);
      ASSERT_TRUE(player.RenderPng("credit_ten_digits.png"));
    }
  }
  game.creditNumber->SetNumber(300);
  fixture.Step();
  EXPECT_EQ(Label("Credit Shadow").text, "888,888,888") << "back to the box's own ghost";
}

// The free-credits screen's balance, in the same layout without ghosts.
TEST_F(NumberBoxesTest, TheFreeCreditsBalanceStandsInsideItsFrameBelowItsCaption) {
  player.Tap("Free Credits");
  fixture.Run(1.2);
  screen = fixture.Find("FreeView");
  ASSERT_NE(screen, nullptr);
  Isolate({"Credit Number", "Credit Label"});
  const Bounds window = WindowOf("Credits");
  const Ink caption = InkOf("Credit Label");
  for (const char* number : {"9,223,372,036,854,775,807", "888,888,888", "1,234,567", "300"}) {
    Label("Credit Number").text = number;
    const Ink digits = InkOf("Credit Number");
    ASSERT_GT(digits.count, 0) << number;
    EXPECT_GE(digits.bounds.left, window.left) << number << digits.bounds << " in " << window;
    EXPECT_LE(digits.bounds.right, window.right) << number << digits.bounds << " in " << window;
    EXPECT_GE(digits.bounds.bottom, window.bottom) << number << digits.bounds << " in " << window;
    EXPECT_LE(digits.bounds.top, window.top) << number << digits.bounds << " in " << window;
    EXPECT_GT(caption.bounds.bottom, digits.bounds.top + 2)
        << number << " caption " << caption.bounds;
  }
}

}  // namespace
}  // namespace briskal
