/*
 * Checks encrypted preferences from both sides: a test writes through the preferences object and
 * inspects the raw entry in a memory store, or plants raw text there and reads it back through the
 * object. The fixture derives the same key and IV from the test material, so it can forge entries
 * with chosen faults. A stored text is Base64 over AES-CBC over the value followed by its
 * 32-character digest. A read that fails at one of these layers gives the caller's default, and so
 * does a number that does not parse.
 */
#include "persistence/security_player_prefs.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/memory_store.h"
#include "tests/persistence/test_key_material.h"

namespace briskal {
namespace {

// An entry worked out once by hand (PBKDF2 and MD5 in Python's hashlib, the
// cipher with the openssl tool) for the test material: "Credit" = "300".
constexpr const char* kCreditName = "128ee1317dc26acb84f2b2f290229c18";
constexpr const char* kCredit300 =
    "iqscvxqKP6wpz2pvg6ly76ZuBhbpfE2k28goc2w4pba0xfX3e6DoUWmLhSDmQTx9";

class SecurityPlayerPrefsTest : public ::testing::Test {
 protected:
  SecurityPlayerPrefsTest() {
    // One 48-byte stream supplies both secrets: bytes 0 to 31 are the key, bytes 32 to 47 the IV.
    // The split has to match the store's own, or entries sealed here would be refused for the
    // wrong reason.
    const crypto::Bytes stream =
        crypto::Pbkdf2HmacSha1(kTestKeyMaterial.cipherPassword, kTestKeyMaterial.salt, 1000, 48);
    std::copy_n(stream.begin(), 32, key.begin());
    std::copy_n(stream.begin() + 32, 16, iv.begin());
  }

  // Encrypts any plain text the way the store does, so a test can store
  // entries the store itself would never write.
  [[nodiscard]] std::string Seal(std::string_view plain) const {
    return crypto::Base64Encode(crypto::Aes256CbcEncrypt(key, iv, crypto::AsBytes(plain)));
  }
  // A value and its digest, sealed. Appended, not value + digest: g++ 12 at
  // -O3 sees a false overlap in the latter.
  [[nodiscard]] std::string SealAfter(std::string_view value, std::string_view digest) const {
    return Seal(std::string(value).append(digest));
  }

  crypto::Aes256Key key{};
  crypto::AesIv iv{};

  // Declared before prefs because prefs is constructed with it, and members are initialised in
  // this order.
  MemoryStore store;
  SecurityPlayerPrefs prefs{store, kTestKeyMaterial};
};

TEST_F(SecurityPlayerPrefsTest, WritesAndReadsTheEntryWorkedOutByHand) {
  EXPECT_EQ(prefs.StoredName("Credit"), kCreditName);
  prefs.SetLong("Credit", 300);
  EXPECT_EQ(store.Names(), std::vector<std::string>{kCreditName});
  EXPECT_EQ(store.Get(kCreditName), kCredit300);

  // Reading the fixed text from a fresh store tests decryption apart from encryption: a matching
  // mistake in both would survive a round trip but not this.
  MemoryStore other;
  other.Set(kCreditName, kCredit300);
  const SecurityPlayerPrefs reader(other, kTestKeyMaterial);
  EXPECT_EQ(reader.GetLong("Credit", 0), 300);
  EXPECT_EQ(reader.GetInt("Credit", 0), 300);
  EXPECT_EQ(reader.GetString("Credit", ""), "300");
}

TEST_F(SecurityPlayerPrefsTest, ValueTextDependsOnTheValueOnlyAndNamesOnTheExactKey) {
  prefs.SetString("hourly", "2026-12-22 21:46:59");
  prefs.SetString("daily", "2026-12-22 21:46:59");
  EXPECT_NE(prefs.StoredName("hourly"), prefs.StoredName("daily"));
  EXPECT_EQ(store.Get(prefs.StoredName("hourly")), store.Get(prefs.StoredName("daily")));

  // A value text copied under another name is valid there: the digest covers the value only.
  prefs.SetString("Reel", "1|2|3");
  store.Set(prefs.StoredName("Bet"), *store.Get(prefs.StoredName("Reel")));
  EXPECT_EQ(prefs.GetString("Bet", ""), "1|2|3");

  prefs.SetLong("Credit", 1);
  prefs.SetLong("credit", 2);
  EXPECT_NE(prefs.StoredName("Credit"), prefs.StoredName("credit"));
  EXPECT_EQ(prefs.GetLong("Credit", 0), 1);
  EXPECT_EQ(prefs.GetLong("credit", 0), 2);
  for (const std::string& name : store.Names()) {
    EXPECT_EQ(name.size(), 32u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
}

TEST_F(SecurityPlayerPrefsTest, CipherTextIsOneBlockMoreThanTheWholeBlocksOfValueAndDigest) {
  // The lengths sit on both sides of a block edge. Padding adds 1 to 16 bytes, so 15 characters
  // give 15 + 32 = 47 bytes and 48 of cipher text, while 16 give 48 bytes and need a further full
  // block, 64 in all.
  for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 100u}) {
    prefs.SetString("k", std::string(length, 'v'));
    const auto cipher = crypto::Base64Decode(*store.Get(prefs.StoredName("k")));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 16 * ((length + 32) / 16 + 1)) << length;
  }
}

TEST_F(SecurityPlayerPrefsTest, IntegerWidthsShareOneTextForm) {
  prefs.SetInt("Bet", 450);
  EXPECT_EQ(prefs.GetLong("Bet", 0), 450);
  prefs.SetInt("Bet", -42);
  EXPECT_EQ(prefs.GetLong("Bet", 0), -42);
  EXPECT_EQ(prefs.GetString("Bet", ""), "-42");

  prefs.SetLong("Credit", 5'000'000'000);
  EXPECT_EQ(prefs.GetLong("Credit", 0), 5'000'000'000);
  // 5,000,000,000 does not fit 32 bits, and the narrow read gives its default instead of a
  // truncated number.
  EXPECT_EQ(prefs.GetInt("Credit", 7), 7);
  // The fallback read of the saved balance.
  EXPECT_EQ(prefs.GetLong("Credit", prefs.GetInt("Credit", 300)), 5'000'000'000);
  EXPECT_EQ(prefs.GetLong("Missing", prefs.GetInt("Missing", 300)), 300);

  prefs.SetString("Reel", "abc");
  EXPECT_EQ(prefs.GetInt("Reel", 9), 9);
}

TEST_F(SecurityPlayerPrefsTest, IntegerTextsAllowWhiteSpaceAndASignAroundDigitsInRange) {
  // None of the texts below parses to this number, so a result of 12345 means the fallback was
  // taken.
  constexpr std::int32_t kDefault = 12345;
  // A text may fit one width and not the other; nullopt stands for "reads as the default".
  // "2147483648" is one past the 32-bit maximum, so GetInt falls back while GetLong returns it.
  struct Case {
    const char* text;
    std::optional<std::int64_t> asInt;
    std::optional<std::int64_t> asLong;
  };
  const Case cases[] = {
      {"42", 42, 42},
      {" 42 ", 42, 42},
      {"\t-13\r\n", -13, -13},
      {"+7", 7, 7},
      {"-0", 0, 0},
      {"007", 7, 7},
      {"2147483647", 2147483647, 2147483647},
      {"-2147483648", -2147483648LL, -2147483648LL},
      {"2147483648", std::nullopt, 2147483648LL},
      {"-2147483649", std::nullopt, -2147483649LL},
      {"9223372036854775807", std::nullopt, std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::nullopt, std::numeric_limits<std::int64_t>::min()},
      {"9223372036854775808", std::nullopt, std::nullopt},
      {"99999999999999999999999", std::nullopt, std::nullopt},
      {" ", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"-", std::nullopt, std::nullopt},
      {"+-1", std::nullopt, std::nullopt},
      {"--1", std::nullopt, std::nullopt},
      {"- 1", std::nullopt, std::nullopt},
      {"1 2", std::nullopt, std::nullopt},
      {"1,000", std::nullopt, std::nullopt},
      {"1.0", std::nullopt, std::nullopt},
      {"1e3", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"12abc", std::nullopt, std::nullopt},
      {"\xd9\xa1\xd9\xa2", std::nullopt, std::nullopt},  // Arabic-Indic digits
  };
  for (const Case& c : cases) {
    prefs.SetString("n", c.text);
    EXPECT_EQ(prefs.GetInt("n", kDefault), c.asInt.value_or(kDefault)) << '"' << c.text << '"';
    EXPECT_EQ(prefs.GetLong("n", kDefault), c.asLong.value_or(kDefault)) << '"' << c.text << '"';
  }
}

TEST_F(SecurityPlayerPrefsTest, FloatsUseTheShortestCultureFreeTextAndRoundTripExactly) {
  // Includes the smallest positive float, whose shortest text is 1e-45, and the largest finite
  // one; both must come back equal.
  const std::pair<float, const char*> written[] = {
      {0.1f, "0.1"},
      {1.0f, "1"},
      {-2.5f, "-2.5"},
      {1e-45f, "1e-45"},
      {3.4028235e38f, "3.4028235e+38"},
      {std::numeric_limits<float>::infinity(), "inf"},
  };
  for (const auto& [value, text] : written) {
    prefs.SetFloat("f", value);
    EXPECT_EQ(prefs.GetString("f", ""), text);
    EXPECT_EQ(prefs.GetFloat("f", 0.0f), value) << text;
  }
  // NaN is unequal to itself, so it needs isnan instead of the comparison above.
  prefs.SetFloat("f", std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(prefs.GetFloat("f", 0.0f)));

  // A fixed seed makes a failure repeatable. Random bit patterns reach subnormals and extreme
  // exponents that hand-picked numbers miss, and comparing bits tells -0 from +0, which == would
  // not.
  std::mt19937 random(5);
  for (int i = 0; i < 2000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // Text does not carry a NaN's payload bits, so the bit comparison cannot be asked of it.
    if (std::isnan(value)) continue;
    prefs.SetFloat("f", value);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(prefs.GetFloat("f", 0.0f)),
              std::bit_cast<std::uint32_t>(value));
  }

  const std::pair<const char*, float> read[] = {
      {" 1.5 ", 1.5f}, {"+2", 2.0f},     {"-0.25", -0.25f}, {"1,5", -1.0f},
      {"abc", -1.0f},  {"1e999", -1.0f}, {"+-1", -1.0f},    {"0x1p3", -1.0f},
  };
  for (const auto& [text, value] : read) {
    prefs.SetString("f", text);
    EXPECT_EQ(prefs.GetFloat("f", -1.0f), value) << text;
  }
}

TEST_F(SecurityPlayerPrefsTest, EmptyValueReadsAsTheDefaultButIsStillAnEntry) {
  // What gets sealed is the digest of an empty text, so ReadVerified returns an empty string and
  // not nullopt. The getters treat that string as no value, which leaves HasKey to show that an
  // entry exists.
  prefs.SetString("Banner1.2", "");
  EXPECT_EQ(prefs.GetString("Banner1.2", "d"), "d");
  EXPECT_EQ(prefs.GetInt("Banner1.2", 4), 4);
  EXPECT_TRUE(prefs.HasKey("Banner1.2"));
  EXPECT_EQ(prefs.ReadVerified("Banner1.2"), "");
}

TEST_F(SecurityPlayerPrefsTest, AnyEntryFailingItsCheckReadsAsTheDefaultAndIsLeftAlone) {
  const std::string valid = SealAfter("300", SecurityPlayerPrefs::MakeHash("300"));
  const auto cipher = *crypto::Base64Decode(valid);
  std::string upperDigest = SecurityPlayerPrefs::MakeHash("300");
  for (char& c : upperDigest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The first block alone decrypts to the middle of the text: no valid padding.
  const std::string badPadding = crypto::Base64Encode(std::span(cipher).first(16));

  MemoryStore foreignStore;
  SecurityPlayerPrefs foreign(foreignStore, {"other", "material", {1, 2, 3, 4, 5, 6, 7, 8}});
  foreign.SetString("Credit", "300");
  // One character changed in place: g++ 12 at -O3 sees a false overlap in replace().
  std::string changedDigest = SecurityPlayerPrefs::MakeHash("300");
  changedDigest[31] = 'x';
  std::string changedStored = valid;
  // Both replacement letters belong to the Base64 alphabet, so decoding succeeds. The change falls
  // in the first of three cipher blocks; CBC then garbles the first plain block and flips bits in
  // the second, while the padding in the third stays intact. The digest has to catch it.
  changedStored[5] = valid[5] == 'A' ? 'B' : 'A';

  // The rows break the entry at different layers: Base64, block length (40 bytes is two and a half
  // blocks), padding and digest. A digest short by one character leaves 34 characters, still more
  // than 32, so a length test alone would let it through.
  const std::pair<const char*, std::string> stored[] = {
      {"empty", ""},
      {"not Base64", "not base64 at all!"},
      {"Base64 with a line break", valid.substr(0, 32) + "\n" + valid.substr(32)},
      {"not whole blocks", crypto::Base64Encode(std::span(cipher).first(40))},
      {"bad padding", badPadding},
      {"one character of the value changed",
       SealAfter("301", SecurityPlayerPrefs::MakeHash("300"))},
      {"one character of the digest changed", SealAfter("300", changedDigest)},
      {"digest in upper case", SealAfter("300", upperDigest)},
      {"shorter than a digest", Seal("300")},
      {"digest missing its last character",
       SealAfter("300", SecurityPlayerPrefs::MakeHash("300").substr(0, 31))},
      {"other key material", *foreignStore.Get(foreign.StoredName("Credit"))},
      {"one stored character changed", changedStored},
  };
  // Confirms that the "bad padding" row really fails at the padding; a lone block could by chance
  // decrypt to valid padding and then test something else.
  ASSERT_FALSE(crypto::Aes256CbcDecrypt(key, iv, std::span(cipher).first(16)));
  for (const auto& [what, text] : stored) {
    store.Set(prefs.StoredName("Credit"), text);
    EXPECT_EQ(prefs.GetString("Credit", "dflt"), "dflt") << what;
    EXPECT_EQ(prefs.GetLong("Credit", -5), -5) << what;
    EXPECT_EQ(prefs.ReadVerified("Credit"), std::nullopt) << what;
    EXPECT_TRUE(prefs.HasKey("Credit")) << what;
    EXPECT_EQ(store.Get(prefs.StoredName("Credit")), text) << what;
  }
  // The next write replaces a bad entry.
  prefs.SetLong("Credit", 300);
  // With a fixed key and IV, the rewritten entry equals the hand-sealed one character for
  // character.
  EXPECT_EQ(store.Get(prefs.StoredName("Credit")), valid);
}

TEST_F(SecurityPlayerPrefsTest, DeleteKeyRemovesOneEntryAndDeleteAllEverything) {
  prefs.SetInt("Bet", 3);
  prefs.SetInt("OpenCount1.2", 2);
  // Put straight into the store, past the preferences: it is one of the two names left after
  // DeleteKey, yet DeleteAll clears it too.
  store.Set("foreign", "entry");
  prefs.DeleteKey("Bet");
  prefs.DeleteKey("never saved");
  EXPECT_FALSE(prefs.HasKey("Bet"));
  EXPECT_EQ(prefs.GetInt("Bet", 3), 3);
  EXPECT_EQ(prefs.GetInt("OpenCount1.2", 0), 2);
  prefs.Save();
  EXPECT_EQ(store.Names().size(), 2u);
  prefs.DeleteAll();
  EXPECT_TRUE(store.Names().empty());
}

TEST_F(SecurityPlayerPrefsTest, ObjectsOverTheSameMaterialAgree) {
  // No per-object salt or IV may enter: a second object must produce the same names and texts, or
  // data saved by one could not be read by another.
  MemoryStore second;
  SecurityPlayerPrefs again(second, kTestKeyMaterial);
  prefs.SetString("Reel", "4|5|6");
  again.SetString("Reel", "4|5|6");
  EXPECT_EQ(store.Names(), second.Names());
  EXPECT_EQ(store.Get(prefs.StoredName("Reel")), second.Get(again.StoredName("Reel")));
}

}  // namespace
}  // namespace briskal
