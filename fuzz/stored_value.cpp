// The protected store's read path against hostile stored values: the input is
// taken as the stored value text of one key (Base64, cipher blocks, padding,
// digest), and as a value written, tampered with and read back.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "persistence/security_player_prefs.h"
#include "platform/crypto.h"
#include "platform/memory_store.h"

namespace briskal {
namespace {

const PrefsKeyMaterial kMaterial{
    "q7v2m0x9k4c8z1b6n3l5j0h2g7f4d9s1a",
    "w3e8r1t6y0u5i2o9p4a7s1d6f3g8h0j5k",
    {0x5e, 0x21, 0x9c, 0x07, 0xd4, 0x3a, 0x88, 0x61},
};
constexpr std::string_view kKey = "Credit";

// Two defaults per type: a read that gives back the default must give back
// whichever one the caller passed.
constexpr std::int32_t kInts[] = {7, -8};
constexpr std::int64_t kLongs[] = {1LL << 40, -9};
constexpr float kFloats[] = {0.5f, -2.0f};
constexpr std::string_view kStrings[] = {"first", "second"};

template <typename T>
T Read(std::string_view bytes) {
  T value{};
  std::memcpy(&value, bytes.data(), std::min(sizeof value, bytes.size()));
  return value;
}

bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

// Every typed read gives the caller's default.
void RequireAbsent(const SecurityPlayerPrefs& prefs) {
  FUZZ_REQUIRE(!prefs.ReadVerified(kKey));
  for (int i = 0; i < 2; ++i) {
    FUZZ_REQUIRE(prefs.GetInt(kKey, kInts[i]) == kInts[i]);
    FUZZ_REQUIRE(prefs.GetLong(kKey, kLongs[i]) == kLongs[i]);
    FUZZ_REQUIRE(SameFloat(prefs.GetFloat(kKey, kFloats[i]), kFloats[i]));
    FUZZ_REQUIRE(prefs.GetString(kKey, kStrings[i]) == kStrings[i]);
  }
}

// The text of a verified read is exactly what the string read gives, or the
// default when empty; the number reads give a number or the default.
void RequireValue(const SecurityPlayerPrefs& prefs, std::string_view value) {
  FUZZ_REQUIRE(prefs.ReadVerified(kKey) == value);
  for (int i = 0; i < 2; ++i) {
    FUZZ_REQUIRE(prefs.GetString(kKey, kStrings[i]) == (value.empty() ? kStrings[i] : value));
  }
  // A number read either parses (the same result whatever the default) or
  // falls back (each default back as given).
  const std::int32_t int0 = prefs.GetInt(kKey, kInts[0]), int1 = prefs.GetInt(kKey, kInts[1]);
  FUZZ_REQUIRE(int0 == int1 || (int0 == kInts[0] && int1 == kInts[1]));
  const std::int64_t long0 = prefs.GetLong(kKey, kLongs[0]);
  const std::int64_t long1 = prefs.GetLong(kKey, kLongs[1]);
  FUZZ_REQUIRE(long0 == long1 || (long0 == kLongs[0] && long1 == kLongs[1]));
  // The two integer widths share one text form.
  if (int0 == int1) FUZZ_REQUIRE(long0 == long1 && long0 == int0);
  const float float0 = prefs.GetFloat(kKey, kFloats[0]);
  const float float1 = prefs.GetFloat(kKey, kFloats[1]);
  FUZZ_REQUIRE(SameFloat(float0, float1) ||
               (SameFloat(float0, kFloats[0]) && SameFloat(float1, kFloats[1])));
}

// The input as the stored value text: without the key's encryption no text
// verifies but the exact encoding of its value, so a verified read must be
// the value that encodes to this very cipher text.
void ReadStoredText(std::string_view stored) {
  MemoryStore store;
  SecurityPlayerPrefs prefs(store, kMaterial);
  store.Set(prefs.StoredName(kKey), stored);
  FUZZ_REQUIRE(prefs.HasKey(kKey));
  const auto verified = prefs.ReadVerified(kKey);
  if (!verified) {
    RequireAbsent(prefs);
    return;
  }
  RequireValue(prefs, *verified);
  MemoryStore clean;
  SecurityPlayerPrefs rewritten(clean, kMaterial);
  rewritten.SetString(kKey, *verified);
  const auto cipher = crypto::Base64Decode(stored);
  FUZZ_REQUIRE(cipher && crypto::Base64Decode(*clean.Get(prefs.StoredName(kKey))) == *cipher);
}

// The input as a value: every write reads back as written, and one stored
// character changed reads as the value (a change Base64 ignores) or the default.
void WriteAndRead(std::string_view bytes) {
  MemoryStore store;
  SecurityPlayerPrefs prefs(store, kMaterial);
  const std::string name = prefs.StoredName(kKey);

  prefs.SetString(kKey, bytes);
  RequireValue(prefs, bytes);
  if (bytes.size() >= 2) {
    std::string tampered = *store.Get(name);
    const std::size_t at = static_cast<unsigned char>(bytes[0]) % tampered.size();
    tampered[at] = bytes[1];
    store.Set(name, tampered);
    if (const auto verified = prefs.ReadVerified(kKey)) {
      FUZZ_REQUIRE(*verified == bytes);
    } else {
      RequireAbsent(prefs);
    }
  }

  const auto number = Read<std::int64_t>(bytes);
  prefs.SetLong(kKey, number);
  FUZZ_REQUIRE(prefs.GetLong(kKey, kLongs[0]) == number);
  const bool fits = number >= INT32_MIN && number <= INT32_MAX;
  FUZZ_REQUIRE(prefs.GetInt(kKey, kInts[0]) == (fits ? number : kInts[0]));
  prefs.SetInt(kKey, static_cast<std::int32_t>(number));
  FUZZ_REQUIRE(prefs.GetInt(kKey, kInts[0]) == static_cast<std::int32_t>(number));
  FUZZ_REQUIRE(prefs.GetLong(kKey, kLongs[0]) == static_cast<std::int32_t>(number));
  const auto real = Read<float>(bytes);
  prefs.SetFloat(kKey, real);
  FUZZ_REQUIRE(SameFloat(prefs.GetFloat(kKey, kFloats[0]), real));
}

}  // namespace
}  // namespace briskal

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  briskal::ReadStoredText(bytes);
  briskal::WriteAndRead(bytes);
  return 0;
}
