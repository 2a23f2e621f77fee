// What the protected store does when what lies beneath it fails: the cipher
// library, or a store that stops persisting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "persistence/security_player_prefs.h"
#include "platform/memory_store.h"
#include "tests/persistence/test_key_material.h"
#include "tests/support/cipher_library_failing.h"
#include "tests/support/log_capture.h"

namespace briskal {
namespace {

using testing::CipherLibraryFailing;
using testing::LogCapture;

// Material no other test derives, so no derivation of it is held yet.
PrefsKeyMaterial FreshMaterial(char tag) {
  PrefsKeyMaterial material = kTestKeyMaterial;
  // Changes a copy, so the shared test material stays as it is. The password must not be empty.
  material.keyNamePassword.back() = tag;
  return material;
}

TEST(SecurityPlayerPrefsFailureTest, AFailingCipherLibraryReadsAsAbsentAndKeepsWritesForTheRun) {
  MemoryStore store;
  SecurityPlayerPrefs prefs(store, kTestKeyMaterial);
  prefs.SetLong("Credit", 300);
  prefs.SetString("Reel", "1|2|3");
  // The names as they stand before the failure, to show later that no entry was added.
  const std::vector<std::string> stored = store.Names();

  LogCapture log;
  {
    // The library fails for as long as this object lives; the closing brace sets it working again.
    const CipherLibraryFailing failing;
    EXPECT_EQ(prefs.GetLong("Credit", 7), 7);
    EXPECT_EQ(prefs.GetString("Reel", "0|0|0"), "0|0|0");
    EXPECT_FALSE(prefs.HasKey("Reel"));
    EXPECT_EQ(store.persistence(), Persistence{}) << "reading spoils nothing";

    // These writes cannot be encrypted, so the prefs hold them in memory: 450 hides the stored
    // 300, and Bet can be read although its entry is not in the store.
    prefs.SetLong("Credit", 450);
    prefs.SetInt("Bet", 2);
    EXPECT_EQ(prefs.GetLong("Credit", 7), 450);
    EXPECT_EQ(prefs.GetInt("Bet", 3), 2);
    EXPECT_EQ(prefs.ReadVerified("Bet"), "2");
    EXPECT_EQ(store.persistence(),
              (Persistence{false, std::string(SecurityPlayerPrefs::kCannotEncrypt)}));
    EXPECT_EQ(store.Names(), stored) << "nothing half-made reaches the store";
  }
  EXPECT_FALSE(log.errors().empty());
  EXPECT_EQ(prefs.GetLong("Credit", 7), 450) << "the run keeps what it wrote";
  // Reel was only read during the failure, so its stored entry is found again.
  EXPECT_EQ(prefs.GetString("Reel", ""), "1|2|3");

  // Once the library works again, a write goes to the store as ever.
  prefs.SetLong("Credit", 460);
  EXPECT_EQ(prefs.GetLong("Credit", 7), 460);
  // A second object on the same store knows nothing of the first one's memory, so 460 can only
  // come from the store.
  EXPECT_EQ(SecurityPlayerPrefs(store, kTestKeyMaterial).GetLong("Credit", 7), 460);
  // Bet was held only in memory, and deleting has to clear it there too.
  prefs.DeleteKey("Bet");
  EXPECT_EQ(prefs.GetInt("Bet", 3), 3);
}

TEST(SecurityPlayerPrefsFailureTest, KeysThatCannotBeDerivedLeaveEveryReadAbsent) {
  const PrefsKeyMaterial unseen = FreshMaterial('2');
  LogCapture log;
  {
    MemoryStore store;
    // Put in directly, so that the names compared below show the failed write neither adding an
    // entry nor removing one.
    store.Set("any", "thing");
    const CipherLibraryFailing failing;
    SecurityPlayerPrefs prefs(store, unseen);
    EXPECT_EQ(prefs.GetLong("Credit", 7), 7);
    // Without keys no stored name can be derived either.
    EXPECT_EQ(prefs.StoredName("Credit"), "");
    prefs.SetString("hourly", "2024-03-10 12:44:56");
    EXPECT_EQ(prefs.GetString("hourly", ""), "2024-03-10 12:44:56");
    EXPECT_TRUE(prefs.HasKey("hourly"));
    EXPECT_FALSE(store.persistence().persistent);
    EXPECT_EQ(store.Names(), std::vector<std::string>{"any"});
  }
  EXPECT_FALSE(log.errors().empty());

  // A failed derivation is not remembered: once the library works, it derives.
  MemoryStore store;
  SecurityPlayerPrefs prefs(store, unseen);
  prefs.SetLong("Credit", 5);
  EXPECT_EQ(store.Names(), std::vector<std::string>{prefs.StoredName("Credit")});
  EXPECT_EQ(SecurityPlayerPrefs(store, unseen).GetLong("Credit", 7), 5);
}

TEST(SecurityPlayerPrefsFailureTest, TheWatcherHearsOnceWhenWritesStopPersisting) {
  MemoryStore store;
  SecurityPlayerPrefs prefs(store, kTestKeyMaterial);
  std::vector<std::string> heard;
  prefs.WatchPersistence([&](const std::string& reason) { heard.push_back(reason); });
  prefs.SetLong("Credit", 300);
  EXPECT_TRUE(heard.empty());

  {
    // Holds the watcher back until this object goes at the closing brace, so the group's writes
    // are finished before anyone hears that they do not last.
    const auto together = prefs.Together();
    prefs.SetLong("Credit", 297);
    store.StopPersisting("the disk is full");
    prefs.SetLong("SpinCount", 1);
    EXPECT_TRUE(heard.empty()) << "not in the middle of a group";
  }
  EXPECT_EQ(heard, std::vector<std::string>{"the disk is full"});
  // The reason has been told once; a further write does not repeat it.
  prefs.SetLong("SpinCount", 2);
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_EQ(prefs.persistence(), (Persistence{false, "the disk is full"}));

  // A watcher that comes later hears at once.
  std::vector<std::string> late;
  prefs.WatchPersistence([&](const std::string& reason) { late.push_back(reason); });
  EXPECT_EQ(late, std::vector<std::string>{"the disk is full"});
}

}  // namespace
}  // namespace briskal
