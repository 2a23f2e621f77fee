// Play on a disk that will not take the game's writes: through the real
// scene, over a real store on a folder whose write bits the test takes away.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "platform/sqlite_store.h"
#include "tests/support/cipher_library_failing.h"
#include "tests/support/log_capture.h"
#include "tests/support/permissions_enforced.h"
#include "tests/support/spin_rig.h"
#include "tests/support/temp_directory.h"
#include "ui/saving_notice.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;
using testing::PermissionsEnforced;
using testing::SpinDraws;
using testing::SpinRig;
using testing::TempDirectory;

// Both long tests play this many spins in all. In the first, one spin goes to the open disk, one
// brings up the notice, and the loop from 2 to 14 adds 13, which makes 15.
constexpr int kSpins = 15;

// The folder loses its write bits while this lives; with the capabilities that
// override them lowered, they bind even root.
class WriteBitsWithdrawn {
 public:
  explicit WriteBitsWithdrawn(const fs::path& folder) : folder_(folder) {
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  }
  ~WriteBitsWithdrawn() { fs::permissions(folder_, fs::perms::owner_all); }
  WriteBitsWithdrawn(const WriteBitsWithdrawn&) = delete;
  WriteBitsWithdrawn& operator=(const WriteBitsWithdrawn&) = delete;

  [[nodiscard]] bool holds() const { return !PermissionsEnforced::CanWrite(folder_); }

 private:
  PermissionsEnforced enforced_;
  fs::path folder_;
};

// What the saved state on the disk holds, read as the inspector reads it.
std::optional<std::string> OnDisk(const fs::path& folder, std::string_view key) {
  // Each call opens the store afresh, apart from the one the game holds, so it sees what is on the
  // disk and not what the running game remembers. A store that will not open gives nullopt, which
  // fails the caller's comparison.
  std::string error;
  auto store = SqliteStore::OpenReadOnly(folder, error);
  if (!store) return std::nullopt;
  return SecurityPlayerPrefs(*store, testing::FixtureKeyMaterial()).ReadVerified(key);
}

// Presses "Spin" and plays until the machine takes the next spin; what the
// spin drew.
SpinDraws Spin(SpinRig& rig) {
  // The draws have to be predicted before the tap, because afterwards the next spin is another
  // one.
  const SpinDraws d = rig.PredictNextSpin();
  rig.Tap("Spin");
  EXPECT_TRUE(rig.RunUntil([&] { return !rig.game().isSpinning; }, 15));
  return d;
}

std::vector<std::int64_t> ReportedTotals(SpinRig& rig) {
  std::vector<std::int64_t> totals;
  for (const std::string& call : rig.fixture.calls().Matching({"gameService.ReportScore "}))
    totals.push_back(std::stoll(call.substr(std::string("gameService.ReportScore ").size())));
  return totals;
}

std::string NoticeText(SpinRig& rig) {
  GameObject* text = rig.scene().Find("Saving Notice Text");
  // Without a notice the fixed text is returned, so the comparison fails with a readable message
  // instead of following a null pointer.
  return text ? text->GetComponent<Text>()->text : std::string("(no notice)");
}

TEST(GameSavingTest, TheStartUpsBonusTimesAreOneGroup) {
  SpinRig rig;
  rig.Launch();
  EXPECT_EQ(rig.KeysWritten(),
            (std::vector<std::string>{"(", "hourly", "daily", "ad", ")", "OpenCount1.2"}));
}

TEST(GameSavingTest, WhenTheDiskStopsTakingWritesPlayGoesOnAndTheNoticeShowsOnce) {
  TempDirectory folder;
  SqliteStore store = SqliteStore::Open(folder.path());
  SpinRig rig({.store = &store});
  Game& game = rig.Launch();
  const SpinDraws first = Spin(rig);
  const std::int64_t savedCredit = 300 - 3 + first.win;
  ASSERT_EQ(OnDisk(folder.path(), "SpinCount"), "1");
  EXPECT_EQ(rig.scene().Find("Saving Notice"), nullptr);

  testing::LogCapture log;
  std::int64_t wins = first.win;
  {
    const WriteBitsWithdrawn readOnly(folder.path());
    if (!readOnly.holds()) GTEST_SKIP() << "file permissions do not bind this process";

    wins += Spin(rig).win;
    EXPECT_EQ(NoticeText(rig), SavingNoticeText("the save folder is read-only"));
    rig.Tap("Saving Notice");
    rig.Step();
    EXPECT_EQ(rig.scene().Find("Saving Notice"), nullptr) << "a tap closes it";

    for (int spin = 2; spin < kSpins; ++spin) {
      EXPECT_EQ(game._spinCount, spin - 1) << "the count read at the press goes on";
      wins += Spin(rig).win;
      EXPECT_EQ(rig.scene().Find("Saving Notice"), nullptr) << "shown once, spin " << spin;
    }
    EXPECT_EQ(rig.fixture.SavedLong("SpinCount"), kSpins);
    EXPECT_EQ(rig.fixture.SavedLong("WinAll"), wins);
    EXPECT_EQ(rig.fixture.SavedLong("Credit"), game._credit);
    if (wins > first.win) {
      EXPECT_EQ(ReportedTotals(rig).back(), wins) << "the leaderboard total grows";
    }
  }

  // The disk kept the last spin it took, all five values of it.
  EXPECT_EQ(OnDisk(folder.path(), "SpinCount"), "1");
  EXPECT_EQ(OnDisk(folder.path(), "Credit"), std::to_string(savedCredit));
  EXPECT_EQ(OnDisk(folder.path(), "WinAll"), std::to_string(first.win));

  // A fresh start on the folder, writable again, takes up from there.
  SqliteStore again = SqliteStore::Open(folder.path());
  SpinRig fresh({.store = &again});
  const Game& next = fresh.Launch();
  EXPECT_EQ(next._credit, savedCredit);
  EXPECT_EQ(fresh.scene().Find("Saving Notice"), nullptr);
  Spin(fresh);
  EXPECT_EQ(OnDisk(folder.path(), "SpinCount"), "2");
  EXPECT_EQ(OnDisk(folder.path(), "OpenCount1.2"), "2");
}

TEST(GameSavingTest, ANewPlayerOnADiskThatTakesNothingGetsAStreakThatEndsAndAGrowingTotal) {
  TempDirectory folder;
  const WriteBitsWithdrawn readOnly(folder.path());
  if (!readOnly.holds()) GTEST_SKIP() << "file permissions do not bind this process";
  testing::LogCapture log;
  SqliteStore store = SqliteStore::Open(folder.path());
  ASSERT_FALSE(store.persistence().persistent);

  SpinRig rig({.store = &store});
  rig.Launch();
  EXPECT_EQ(NoticeText(rig), SavingNoticeText("the save file cannot be created or opened"));
  rig.Run(kSavingNoticeSeconds);
  EXPECT_EQ(rig.scene().Find("Saving Notice"), nullptr) << "it goes by itself";

  std::vector<bool> lucky;
  std::int64_t wins = 0;
  std::vector<std::int64_t> totals;
  for (int spin = 0; spin < kSpins; ++spin) {
    const SpinDraws d = Spin(rig);
    lucky.push_back(d.lucky);
    wins += d.win;
    if (d.win > 0) totals.push_back(wins);
    EXPECT_EQ(rig.scene().Find("Saving Notice"), nullptr);
  }
  EXPECT_TRUE(lucky.front()) << "a new player's first spin starts a streak";
  EXPECT_NE(std::find(lucky.begin(), lucky.end(), false), lucky.end()) << "and it ends";
  EXPECT_EQ(rig.fixture.SavedLong("SpinCount"), kSpins);
  ASSERT_FALSE(totals.empty());
  EXPECT_EQ(ReportedTotals(rig), totals) << "each win adds to the leaderboard total";
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

TEST(GameSavingTest, AFailingCipherLibraryStartsANewGameThatPlaysOnAndSaysSo) {
  SpinRig rig;
  rig.fixture.prefs().SetLong("Credit", 5000);
  testing::LogCapture log;
  // Comes after the credit is saved, so 5000 was written while the cipher still worked, and before
  // Launch, which then cannot read it.
  const testing::CipherLibraryFailing failing;
  Game& game = rig.Launch();
  EXPECT_EQ(game._credit, 300) << "what cannot be read is absent";
  EXPECT_EQ(NoticeText(rig), SavingNoticeText(SecurityPlayerPrefs::kCannotEncrypt));
  rig.Tap("Spin");
  ASSERT_TRUE(rig.RunUntil([&] { return !game.isSpinning; }, 15));
  rig.Tap("Spin");
  // The second spin is not played out; its press alone reads back the 1 that the first left.
  EXPECT_EQ(game._spinCount, 1) << "the run reads what it wrote";
  EXPECT_FALSE(rig.fixture.store().persistence().persistent);
}

}  // namespace
}  // namespace briskal
