/*
 * Holds SecurityPlayerPrefs to the entry format of a second encoder built on the openssl tool,
 * with the same key material and salt. One test stores reference entries and reads them through
 * the prefs; the other writes through the prefs, finds each entry under the reference's name, then
 * compares and decodes it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

#include "persistence/security_player_prefs.h"
#include "platform/memory_store.h"
#include "tests/persistence/reference_entry.h"
#include "tests/persistence/test_key_material.h"

namespace briskal {
namespace {

// Among them are a value of exactly sixteen bytes, one full cipher block, and quotes, $ and
// backslashes that have to pass through the shell unchanged.
const std::pair<const char*, const char*> kEntries[] = {
    {"Credit", "300"},
    {"Reel", "12|0|29"},
    {"hourly", "2026-12-22 21:46:59"},
    {"isSound", "True"},
    {"Banner1.2", ""},
    {"sixteen", "0123456789abcdef"},
    {"text", "caf\xc3\xa9 \xe2\x82\xac 'quoted' \"double\" $HOME `x` %s \\n"},
    {"long", "a value long enough to take several cipher blocks of sixteen bytes each"},
};

class ReferenceEncodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ReferenceEncoderAvailable()) GTEST_SKIP() << "the openssl command-line tool is missing";
  }
  MemoryStore store;
  SecurityPlayerPrefs prefs{store, kTestKeyMaterial};
};

TEST_F(ReferenceEncodingTest, EntriesOfTheReferenceEncoderReadBack) {
  for (const auto& [key, value] : kEntries) {
    const ReferenceEntry entry = ReferenceEncode(kTestKeyMaterial, kTestSaltHex, key, value);
    store.Set(entry.name, entry.value);
    EXPECT_EQ(prefs.ReadVerified(key), value) << key;
    // GetString gives its default for an empty stored value, where ReadVerified returns the empty
    // text itself.
    EXPECT_EQ(prefs.GetString(key, "default"), *value ? value : "default") << key;
  }
  EXPECT_EQ(prefs.GetLong("Credit", 0), 300);
}

TEST_F(ReferenceEncodingTest, EntriesWrittenHereMatchAndDecryptWithTheReferenceEncoder) {
  for (const auto& [key, value] : kEntries) {
    prefs.SetString(key, value);
    const ReferenceEntry entry = ReferenceEncode(kTestKeyMaterial, kTestSaltHex, key, value);
    const auto stored = store.Get(entry.name);
    ASSERT_TRUE(stored) << key;
    EXPECT_EQ(*stored, entry.value) << key;
    // The plain text inside an entry is the value with its hash appended.
    EXPECT_EQ(ReferenceDecode(kTestKeyMaterial, kTestSaltHex, *stored),
              std::string(value) + SecurityPlayerPrefs::MakeHash(value))
        << key;
  }
}

}  // namespace
}  // namespace briskal
