// The notice a player gets when the game cannot save, through the real
// scene: where it stands, what it draws, how it goes, and that play goes on
// beneath it.

#include "ui/saving_notice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "platform/memory_store.h"
#include "platform/sqlite_store.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

using testing::DesignScreen;
using testing::FixtureOptions;
using testing::GameFixture;
using testing::Player;

// A rectangle by centre and size, with y growing upwards, so top() is the larger value.
struct Box {
  Vec2 centre;
  Vec2 size;
  [[nodiscard]] float top() const { return centre.y + size.y / 2; }
  [[nodiscard]] float bottom() const { return centre.y - size.y / 2; }
  [[nodiscard]] float left() const { return centre.x - size.x / 2; }
  [[nodiscard]] float right() const { return centre.x + size.x / 2; }
};

Box BoxOf(GameFixture& fixture, std::string_view name) {
  const GameObject* object = fixture.Find(name);
  // EXPECT_NE records the failure but does not stop, so the check below returns an empty box
  // rather than dereferencing null.
  EXPECT_NE(object, nullptr) << name;
  if (!object) return {};
  const Affine2D world = object->WorldTransform();
  // Multiplying by the matrix's a and d scales the width and height, which gives the true extent
  // only while the object is not rotated.
  return {Player::CentreOf(*object), {object->size.x * world.a, object->size.y * world.d}};
}

// The options hold a pointer to the store, so the caller must keep the store alive as long as the
// fixture; the tests declare it first for that reason.
FixtureOptions OnAFullDisk(MemoryStore& store) {
  FixtureOptions options = DesignScreen();
  options.store = &store;
  return options;
}

TEST(SavingNoticeTest, StandsOverTheSignClearOfTheReelsAndTheSettingButton) {
  MemoryStore store("the disk is full");
  GameFixture fixture(OnAFullDisk(store));
  fixture.Launch();
  fixture.Run(0.5);  // the pop has settled
  Player player(fixture);
  ASSERT_TRUE(player.RenderPng("saving_notice.png"));

  const Box card = BoxOf(fixture, "Saving Notice");
  // The card has to fit the gap between two neighbours: below the Setting button's lower edge and
  // above the Panel's upper edge.
  EXPECT_LT(card.top(), BoxOf(fixture, "Setting").bottom());
  EXPECT_GT(card.bottom(), BoxOf(fixture, "Panel").top());
  EXPECT_GE(card.left(), -320);
  EXPECT_LE(card.right(), 320);
  for (const char* part : {"Saving Notice Title", "Saving Notice Text", "Saving Notice Hint"}) {
    const Box box = BoxOf(fixture, part);
    // The comparisons are strict, so a part that merely touches the card's edge fails too.
    EXPECT_TRUE(box.top() < card.top() && box.bottom() > card.bottom() &&
                box.left() > card.left() && box.right() < card.right())
        << part << " inside the card";
  }
  // The reason in the middle is the string the store was built with, carried through to the
  // player.
  EXPECT_EQ(fixture.Find("Saving Notice Text")->GetComponent<Text>()->text,
            "Your progress cannot be saved because the disk is full. You can keep playing, but "
            "this session will be lost when the game closes.");

  // The card's dark purple, and the title's gold on it.
  const Rgba8 inside = player.PixelAt({card.centre.x + 270, card.centre.y});
  EXPECT_TRUE(inside.r < 110 && inside.g < 60 && inside.b > 50 && inside.b < 140)
      << int(inside.r) << "," << int(inside.g) << "," << int(inside.b);
  // Samples the title's middle line every 2 units. Gaps between letters show the card, so it
  // counts gold pixels instead of expecting each sample to be gold; the purple behind has too
  // little red to pass.
  int gold = 0;
  const Box title = BoxOf(fixture, "Saving Notice Title");
  for (float x = title.left(); x < title.right(); x += 2) {
    const Rgba8 p = player.PixelAt({x, title.centre.y});
    if (p.r > 200 && p.g > 160 && p.b < 130) ++gold;
  }
  EXPECT_GT(gold, 20) << "the title is drawn";
}

TEST(SavingNoticeTest, PlayGoesOnBeneathItAndATapOrTimeTakesItAway) {
  MemoryStore store("the disk is full");
  GameFixture fixture(OnAFullDisk(store));
  Game& game = fixture.Launch();
  Player player(fixture);
  ASSERT_NE(fixture.Find("Saving Notice"), nullptr);

  // Tap returns the object that took the press, so getting Spin back shows that the notice does
  // not block the machine.
  ASSERT_EQ(player.Tap("Spin"), fixture.Find("Spin"));
  EXPECT_TRUE(game.isSpinning) << "the machine takes the spin";
  ASSERT_NE(fixture.Find("Saving Notice"), nullptr);
  EXPECT_NE(player.Tap("Saving Notice"), nullptr);
  // The notice is looked for only after a step, which gives its removal a frame to take effect.
  fixture.Step();
  EXPECT_EQ(fixture.Find("Saving Notice"), nullptr);

  // The next launch on the same store says it again, and goes by itself.
  fixture.Launch();
  ASSERT_NE(fixture.Find("Saving Notice"), nullptr);
  // Half a second short of its time it must still stand; one more second goes half a second past
  // and it must be gone.
  fixture.Run(kSavingNoticeSeconds - 0.5);
  EXPECT_NE(fixture.Find("Saving Notice"), nullptr);
  fixture.Run(1);
  EXPECT_EQ(fixture.Find("Saving Notice"), nullptr);
}

TEST(SavingNoticeTest, AStoreThatSavesShowsNone) {
  GameFixture fixture(DesignScreen());
  fixture.Launch();
  EXPECT_EQ(fixture.FindAny("Saving Notice"), nullptr);
  EXPECT_EQ(fixture.FindAny("Damaged Save Notice"), nullptr);
}

TEST(SavingNoticeTest, ADamagedSaveIsNamedWithWhereTheOldFileWentOnceOnly) {
  namespace fs = std::filesystem;
  const testing::TempDirectory folder;
  {
    std::ofstream damaged(folder.path() / SqliteStore::kFileName, std::ios::binary);
    damaged << "SQLite format 3" << std::string(4096, '\x7f');
  }
  std::optional<SqliteStore> store = SqliteStore::Open(folder.path());
  fs::path copy;
  for (const auto& entry : fs::directory_iterator(folder.path()))
    if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) copy = entry.path();
  ASSERT_FALSE(copy.empty()) << "the damaged file was kept";
  {
    FixtureOptions options = DesignScreen();
    options.store = &*store;
    GameFixture fixture(options);
    Game& game = fixture.Launch();
    fixture.Run(0.5);
    Player player(fixture);
    ASSERT_TRUE(player.RenderPng("damaged_save_notice.png"));
    EXPECT_EQ(game._credit, 300) << "a fresh game";
    ASSERT_NE(fixture.Find("Damaged Save Notice"), nullptr);
    EXPECT_EQ(fixture.Find("Damaged Save Notice Title")->GetComponent<Text>()->text,
              kDamagedSaveTitle);
    EXPECT_EQ(fixture.Find("Damaged Save Notice Text")->GetComponent<Text>()->text,
              DamagedSaveText(copy.string()));
    EXPECT_EQ(fixture.FindAny("Saving Notice"), nullptr) << "the fresh game saves";
    EXPECT_NE(player.Tap("Damaged Save Notice"), nullptr);
    fixture.Step();
    EXPECT_EQ(fixture.Find("Damaged Save Notice"), nullptr) << "a tap closes it";
  }
  // The next start finds the fresh save sound and says nothing.
  store.reset();
  store = SqliteStore::Open(folder.path());
  FixtureOptions options = DesignScreen();
  options.store = &*store;
  GameFixture fixture(options);
  fixture.Launch();
  EXPECT_EQ(fixture.FindAny("Damaged Save Notice"), nullptr);
}

}  // namespace
}  // namespace briskal
