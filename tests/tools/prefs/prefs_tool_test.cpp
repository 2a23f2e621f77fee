/*
 * Runs the built command-line tool as a separate process on stores that the tests fill beforehand,
 * mostly through the game's own persistence classes, and checks its exit status, stdout and
 * stderr. Data and captured output live in two separate temporary folders, so the tests can
 * compare the data folder before and after a run to show that the tool wrote nothing there. Status
 * 0 goes with an answer, 1 with a value or store that is absent or unreadable, and 2 with bad
 * arguments.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "persistence/prefs_key_material.h"
#include "persistence/security_player_prefs.h"
#include "platform/services_database.h"
#include "platform/sqlite_store.h"
#include "platform/web_storage_store.h"
#include "tests/persistence/reference_entry.h"
#include "tests/platform/hex.h"
#include "tests/support/file_contents.h"
#include "tests/support/memory_web_storage.h"
#include "tests/support/temp_directory.h"

namespace briskal {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::Snapshot;
using testing::TempDirectory;

// Holds a real run as well as the expected one in the table of "get" cases. The exit value stays
// -1 for a run that did not end normally.
struct Result {
  int exit = -1;
  std::string out;
  std::string err;
};

class PrefsToolTest : public ::testing::Test {
 protected:
  // Quotes each argument for the shell and sends both streams to files, which the next run
  // overwrites. A test must therefore use the returned copy, not the files.
  Result Run(const std::vector<std::string>& arguments) {
    std::string command = ShellQuoted(BRISKAL_PREFS_TOOL);
    for (const std::string& argument : arguments) command += ' ' + ShellQuoted(argument);
    const fs::path out = scratch.path() / "out";
    const fs::path err = scratch.path() / "err";
    command += " >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
  }

  // Puts the data folder in front of the words, as the tool expects its options before the
  // command.
  std::vector<std::string> Command(std::initializer_list<std::string> words) {
    std::vector<std::string> arguments{"--data-dir", data.path().string()};
    arguments.insert(arguments.end(), words);
    return arguments;
  }

  // The saved state of a player, some of it damaged, written the game's way.
  void SaveState() {
    // The store and the prefs are locals, so both are gone before a test starts the tool on the
    // same folder.
    SqliteStore store = SqliteStore::Open(data.path());
    SecurityPlayerPrefs prefs(store, DefaultPrefsKeyMaterial());
    prefs.SetString("isSound", "False");
    prefs.SetLong("Credit", 450);
    prefs.SetInt("Bet", 3);
    prefs.SetString("Reel", "1|2|3");
    // An empty value is still a saved one: the dump must show it as "" and not as absent.
    prefs.SetString("Banner1.2", "");
    prefs.SetString("Authenticated", "a\"b\nc");
    // This key is not on the dump's list, so the dump leaves it out while "get" still finds it by
    // name.
    prefs.SetString("custom", "not a saved key");
    // Goes past the prefs and writes plain text under the stored name, so the entry exists but
    // cannot be read back as a value.
    store.Set(prefs.StoredName("WinAll"), "garbage");
  }

  TempDirectory data;
  TempDirectory scratch;
};

TEST_F(PrefsToolTest, DumpShowsEverySavedKeyAndChangesNothing) {
  SaveState();
  const auto before = Snapshot(data.path());
  const Result result = Run(Command({"dump"}));
  EXPECT_EQ(result.exit, 0) << result.err;
  // The order is the tool's own, not the order of saving: Bet was saved before Reel and isSound
  // first, yet absent keys stand between them. An unreadable entry does not change the exit
  // status, and the newline in a value is shown as \x0a, so each key keeps to one line.
  EXPECT_EQ(result.out,
            "isSound = \"False\"\n"
            "isReview = (absent)\n"
            "hourly = (absent)\n"
            "daily = (absent)\n"
            "ad = (absent)\n"
            "SpinCount = (absent)\n"
            "Credit = \"450\"\n"
            "Bet = \"3\"\n"
            "WinAll = (unreadable)\n"
            "Reel = \"1|2|3\"\n"
            "OpenCount1.2 = (absent)\n"
            "Banner1.2 = \"\"\n"
            "Authenticated = \"a\\\"b\\x0ac\"\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Snapshot(data.path()), before);
}

TEST_F(PrefsToolTest, GetPrintsTheBareValueAndMarksTheRestWithStatusOne) {
  SaveState();
  // Unlike the dump, "get" prints a value without quotes. The lower-case "credit" is absent
  // although "Credit" is saved, so keys are case-sensitive.
  const std::pair<const char*, Result> cases[] = {
      {"Credit", {0, "450\n", ""}},          {"custom", {0, "not a saved key\n", ""}},
      {"WinAll", {1, "(unreadable)\n", ""}}, {"isReview", {1, "(absent)\n", ""}},
      {"credit", {1, "(absent)\n", ""}},
  };
  for (const auto& [key, expected] : cases) {
    const Result result = Run(Command({"get", key}));
    EXPECT_EQ(result.exit, expected.exit) << key;
    EXPECT_EQ(result.out, expected.out) << key;
    EXPECT_EQ(result.err, expected.err) << key;
  }
}

TEST_F(PrefsToolTest, ReadsAnEntryOfTheReferenceEncoder) {
  // The reference entry is made with the openssl tool, so without it there is nothing to compare
  // and the test is skipped, not failed.
  if (!ReferenceEncoderAvailable()) GTEST_SKIP() << "the openssl command-line tool is missing";
  const PrefsKeyMaterial material = DefaultPrefsKeyMaterial();
  const std::string salt = ToHex({material.salt.begin(), material.salt.end()});
  // A value encoded outside the game's own writer catches a mistake that writing and reading might
  // share, which a round trip would not show.
  const ReferenceEntry entry = ReferenceEncode(material, salt, "hourly", "2026-12-22 21:46:59");
  SqliteStore::Open(data.path()).Set(entry.name, entry.value);
  const Result result = Run(Command({"get", "hourly"}));
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out, "2026-12-22 21:46:59\n");
}

TEST_F(PrefsToolTest, NotificationsListsTheScheduleByIdAndChangesNothing) {
  {
    // The block ends the database object's life before the snapshot is taken and the tool opens
    // the same folder.
    ServicesDatabase database = ServicesDatabase::Open(data.path());
    // The rows go in with 1001 before 3, and the listing must turn them round. Sorted as text,
    // "1001" would come first, so this also shows that the ids are ordered as numbers.
    ASSERT_EQ(sqlite3_exec(database.handle(),
                           "INSERT INTO notifications VALUES"
                           "(1001, 'default_channel', 'BRISKAL SLOTS', 'Lucky New Year🎉!', "
                           "'2025-01-01 15:00:00', 'scheduled'),"
                           "(3, 'default_channel', 'Big \"win\"', 'Tap\nto Play', "
                           "'2024-06-04 10:00:00', 'delivered')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  const auto before = Snapshot(data.path());
  const Result result = Run(Command({"notifications"}));
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out,
            "3 \"2024-06-04 10:00:00\" delivered \"default_channel\" \"Big \\\"win\\\"\" "
            "\"Tap\\x0ato Play\"\n"
            "1001 \"2025-01-01 15:00:00\" scheduled \"default_channel\" \"BRISKAL SLOTS\" "
            "\"Lucky New Year🎉!\"\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(Snapshot(data.path()), before);
}

TEST_F(PrefsToolTest, NotificationsWithoutAScheduleFailsAndCreatesNothing) {
  const Result result = Run(Command({"notifications"}));
  EXPECT_EQ(result.exit, 1);
  EXPECT_EQ(result.out, "");
  // Exactly one newline means one line of explanation, whatever its wording.
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST_F(PrefsToolTest, BadArgumentsGiveOneLineAndStatusTwo) {
  const std::string dir = data.path().string();
  // Covers missing options and values, unknown words, surplus operands, and the two kinds of store
  // given together. The last case shows that a web store has no notifications to list.
  const std::vector<std::string> cases[] = {
      {},
      {"dump"},
      {"--data-dir"},
      {"--data-dir", dir},
      {"--data-dir", dir, "frobnicate"},
      {"--data-dir", dir, "get"},
      {"--data-dir", dir, "get", "Credit", "Bet"},
      {"--data-dir", dir, "dump", "Credit"},
      {"--data-dir", dir, "notifications", "3"},
      {"--verbose", "--data-dir", dir, "dump"},
      {"--web-store"},
      {"--web-store", dir + "/prefs.txt", "--data-dir", dir, "dump"},
      {"--web-store", dir + "/prefs.txt", "notifications"},
  };
  for (const auto& arguments : cases) {
    const Result result = Run(arguments);
    std::string shown;
    for (const auto& a : arguments) shown += a + ' ';
    EXPECT_EQ(result.exit, 2) << shown;
    EXPECT_EQ(result.out, "") << shown;
    EXPECT_TRUE(result.err.starts_with("briskal-prefs: ")) << shown << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << shown << result.err;
  }
  // Checked once after all the cases, since a file left behind by one of them would still be
  // there.
  EXPECT_TRUE(fs::is_empty(data.path()));
}

TEST_F(PrefsToolTest, MissingOrDamagedStoreFailsWithOneLineAndCreatesNothing) {
  const fs::path absent = data.path() / "no-such-folder";
  Result result = Run({"--data-dir", absent.string(), "dump"});
  EXPECT_EQ(result.exit, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  // Reading must not create the folder as a side effect, or a mistyped path would look like an
  // empty saved game.
  EXPECT_FALSE(fs::exists(absent));

  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // tool runs.
  std::ofstream(data.path() / SqliteStore::kFileName) << "not a database";
  result = Run(Command({"get", "Credit"}));
  EXPECT_EQ(result.exit, 1);
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  // The damaged file must stay the only entry, with no new file beside it.
  EXPECT_EQ(Snapshot(data.path()).size(), 1u);
}

// The browser keeps the same entries as one text item of the page's storage;
// support saves it to a file.
TEST_F(PrefsToolTest, ReadsABrowsersSavedGameFromItsItemsText) {
  testing::MemoryWebStorage storage;
  {
    WebStorageStore store = WebStorageStore::Open(storage);
    SecurityPlayerPrefs prefs(store, DefaultPrefsKeyMaterial());
    prefs.SetInt("SpinCount", 1);
    prefs.SetLong("Credit", 297);
  }
  const fs::path item = data.path() / "prefs.txt";
  // Writes the item's text out as it stands, and the file is complete once the temporary stream is
  // destroyed.
  std::ofstream(item) << storage.items.at(WebStorageStore::kItem);

  Result result = Run({"--web-store", item.string(), "get", "SpinCount"});
  EXPECT_EQ(result.exit, 0) << result.err;
  EXPECT_EQ(result.out, "1\n");
  result = Run({"--web-store", item.string(), "dump"});
  EXPECT_EQ(result.exit, 0) << result.err;
  // Looks for one line only, because the dump also lists the keys that were not saved.
  EXPECT_NE(result.out.find("Credit = \"297\"\n"), std::string::npos) << result.out;

  // Opening the stream again empties the file first, so the tool now finds only a text that breaks
  // off after the colon. It must fail with status 1 instead of reporting the key as absent.
  std::ofstream(item) << "{\"SpinCount\":";
  result = Run({"--web-store", item.string(), "get", "SpinCount"});
  EXPECT_EQ(result.exit, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

}  // namespace
}  // namespace briskal
