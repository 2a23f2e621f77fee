/*
 * Checks what the game makes of its saved values at launch. A test puts entries in the store,
 * launches the game and compares the live fields with what was saved or with the key's default.
 * Entries come as good text, as text the game could not have written, as raw entries that fail the
 * store's own check, and as numbers saved in two widths.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>
#include <string>

#include "core/game.h"
#include "core/saved_state.h"
#include "persistence/date_time_text.h"
#include "tests/support/game_fixture.h"

namespace briskal {
namespace {

using testing::GameFixture;

// The live value the start hook loaded for a key, in the key's text form.
std::string Loaded(const Game& game, std::string_view key) {
  // Times, switches and reel positions are turned into text by formatting functions, so one string
  // comparison serves keys of different types.
  if (key == SavedKey::isSound) return std::string(BoolText(game.isSound));
  if (key == SavedKey::isReview) return std::string(BoolText(game.isReview));
  if (key == SavedKey::hourly) return FormatDateTime(game.hourly);
  if (key == SavedKey::daily) return FormatDateTime(game.daily);
  if (key == SavedKey::ad) return FormatDateTime(game.ad);
  if (key == SavedKey::SpinCount) return std::to_string(game._spinCount);
  if (key == SavedKey::Credit) return std::to_string(game._credit);
  if (key == SavedKey::Bet) return std::to_string(game._bet);
  if (key == SavedKey::Reel) return ReelPositionsText(game.reel_index);
  // A key without a branch above gets this text, which matches no expected value, so a case added
  // for it fails instead of passing unnoticed.
  return "(not loaded at start)";
}

// The views do not own their text; the cases below point them at string literals, which outlive
// the tests.
struct SavedCase {
  std::string_view key;
  std::string_view saved;     // the text stored under the key, properly protected
  std::string_view expected;  // the loaded value, in the key's text form
};

// "Reel" saved as "5|abc|7" is the case Reel_5_abc_7.
std::string SavedCaseName(const ::testing::TestParamInfo<SavedCase>& info) {
  std::string name = std::string(info.param.key) + "_" + std::string(info.param.saved);
  // GoogleTest takes only letters, digits and underscores in these names and wants them unique
  // within an instantiation. Cases that differ in punctuation alone, such as "1|2" and "1.2",
  // would clash.
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

class SavedValueTest : public ::testing::TestWithParam<SavedCase> {};

// The entry must be in place before Launch, which does the loading. Default times follow from the
// fixture's start at 12:34:56: ten minutes later for hourly, an hour later for daily and the start
// itself for ad.
TEST_P(SavedValueTest, LoadsTheValueOrTheKeysDefault) {
  const SavedCase& c = GetParam();
  GameFixture fixture;  // starts 2024-03-10 12:34:56.250 UTC
  fixture.prefs().SetString(c.key, c.saved);
  const Game& game = fixture.Launch();
  EXPECT_EQ(Loaded(game, c.key), c.expected) << c.key << " saved as \"" << c.saved << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    GoodValues, SavedValueTest,
    ::testing::Values(SavedCase{"isSound", "False", "False"},
                      SavedCase{"isSound", "false", "False"},  // any case
                      SavedCase{"isReview", " TRUE ", "True"},
                      SavedCase{"hourly", "2023-12-31 23:59:59", "2023-12-31 23:59:59"},
                      SavedCase{"SpinCount", "41", "41"}, SavedCase{"Credit", "0", "0"},
                      SavedCase{"Bet", "1", "1"}, SavedCase{"Reel", "29|0|14", "29|0|14"},
                      SavedCase{"Reel", "3|4|5|6", "3|4|5"}),  // extra pieces are ignored
    SavedCaseName);

// Values that cannot be what the game wrote: a changed culture, a hand-edited
// store, an older version. Each gives its key's default, or puts only the
// offending reel at 0.
INSTANTIATE_TEST_SUITE_P(
    BadValues, SavedValueTest,
    ::testing::Values(SavedCase{"isSound", "yes", "True"}, SavedCase{"isReview", "1", "False"},
                      SavedCase{"hourly", "10/03/2024 12:00", "2024-03-10 12:44:56"},
                      SavedCase{"daily", "2024-02-30 10:00:00", "2024-03-10 13:34:56"},
                      SavedCase{"ad", "tomorrow", "2024-03-10 12:34:56"},
                      SavedCase{"SpinCount", "12abc", "0"}, SavedCase{"Credit", "lots", "300"},
                      SavedCase{"Credit", "99999999999999999999", "300"},
                      SavedCase{"Bet", "0", "3"}, SavedCase{"Bet", "4", "3"},
                      SavedCase{"Bet", "-2", "3"}, SavedCase{"Bet", "two", "3"},
                      SavedCase{"Reel", "5|abc|7", "5|0|7"},
                      SavedCase{"Reel", "30|29|-1", "0|29|0"}, SavedCase{"Reel", "1|2", "1|2|0"},
                      SavedCase{"Reel", "||", "0|0|0"}, SavedCase{"Reel", "2.5|1|1", "0|1|1"}),
    SavedCaseName);

// Looks at the store and not the live field: after the launch the bad text itself has been
// replaced by the start time plus ten minutes.
TEST(SavedValueTest, UnreadableDateTimesAreRewrittenWithTheirDefaults) {
  GameFixture fixture;
  fixture.prefs().SetString("hourly", "garbage");
  fixture.Launch();
  EXPECT_EQ(fixture.Saved("hourly"), "2024-03-10 12:44:56");
}

TEST(SavedValueTest, AnEntryFailingTheStoresCheckGivesTheDefault) {
  GameFixture fixture;
  // Writes straight to the store under the stored name, going round the protection that prefs
  // adds, so the entries fail the check before their text is ever parsed.
  for (std::string_view key : {"Credit", "Bet", "Reel", "isSound", "hourly"})
    fixture.store().Set(fixture.prefs().StoredName(key), "not an entry of ours");
  const Game& game = fixture.Launch();
  EXPECT_EQ(game._credit, 300);
  EXPECT_EQ(game._bet, 3);
  EXPECT_EQ(ReelPositionsText(game.reel_index), "0|0|0");
  EXPECT_TRUE(game.isSound);
  EXPECT_EQ(FormatDateTime(game.hourly), "2024-03-10 12:44:56");
}

// Holds the saving step as a function, because the cases differ in whether SetInt or SetLong wrote
// the value.
struct WideCase {
  std::string_view key;
  std::function<void(SecurityPlayerPrefs&)> save;
  std::int64_t expected;
};

class WideValueTest : public ::testing::TestWithParam<WideCase> {};

TEST_P(WideValueTest, ReadsBackWhateverWidthItWasSavedWith) {
  GameFixture fixture;
  GetParam().save(fixture.prefs());
  const Game& game = fixture.Launch();
  // Any key but "Credit" is compared with the spin count, so a case for a third key needs a branch
  // of its own here.
  const std::int64_t loaded = GetParam().key == "Credit" ? game._credit : game._spinCount;
  EXPECT_EQ(loaded, GetParam().expected);
}

// 5,000,000,000 and 3,000,000,000 are both above 2,147,483,647, the most a signed 32-bit integer
// holds, so a narrow read anywhere on the way would show.
INSTANTIATE_TEST_SUITE_P(
    Widths, WideValueTest,
    ::testing::Values(
        WideCase{"Credit", [](SecurityPlayerPrefs& p) { p.SetInt("Credit", 450); }, 450},
        WideCase{"Credit", [](SecurityPlayerPrefs& p) { p.SetLong("Credit", 5'000'000'000); },
                 5'000'000'000},
        WideCase{"SpinCount", [](SecurityPlayerPrefs& p) { p.SetInt("SpinCount", 7); }, 7},
        WideCase{"SpinCount", [](SecurityPlayerPrefs& p) { p.SetLong("SpinCount", 3'000'000'000); },
                 3'000'000'000}),
    [](const auto& info) {
      // The name joins key and expected value, so two cases for one key must expect different
      // numbers.
      return std::string(info.param.key) + "_" + std::to_string(info.param.expected);
    });

TEST(ReelPositionsTextTest, IsReadBackByTheParser) {
  // 29 is the highest stop that loads unchanged, since a saved 30 is put at 0; the positions here
  // cover both ends of the range.
  const StopPositions positions{29, 0, 13};
  EXPECT_EQ(ReelPositionsText(positions), "29|0|13");
  EXPECT_EQ(ParseReelPositions(ReelPositionsText(positions)), positions);
}

}  // namespace
}  // namespace briskal
