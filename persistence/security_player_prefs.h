#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/crypto.h"
#include "platform/key_value_store.h"

namespace briskal {

// Built into the application. Changing any part makes every entry saved
// under the old material read back as absent.
struct PrefsKeyMaterial {
  std::string keyNamePassword;  // 33 characters, a-z and 0-9
  std::string cipherPassword;   // 33 characters, a-z and 0-9
  std::array<std::uint8_t, 8> salt{};

  friend bool operator==(const PrefsKeyMaterial&, const PrefsKeyMaterial&) = default;
  // Spelled out: not every standard library orders strings with <=> yet.
  friend bool operator<(const PrefsKeyMaterial& a, const PrefsKeyMaterial& b) {
    return std::tie(a.keyNamePassword, a.cipherPassword, a.salt) <
           std::tie(b.keyNamePassword, b.cipherPassword, b.salt);
  }
};

// The one road to the saved state. An entry is stored under a salted digest
// of the caller's key, as the Base64 text of the AES cipher text of the value
// followed by its MD5 digest; an entry failing any step of the check reads as
// absent, so the caller's default takes its place. Nothing is ever reported
// to the caller, and a bad entry is left alone until the next write to its key.
//
// A failure of the cipher library is bad luck, never an exception: a read it
// spoils is absent; a value it keeps from being written is held for the rest
// of the run and reads back as written, and the store stops writing to
// lasting storage so that what is there stays whole.
//
// Texts are UTF-8 byte strings; the digest covers their bytes. Floats are
// written in a fixed culture-independent form: the shortest decimal text
// that reads back to the same float, with "." as decimal point.
class SecurityPlayerPrefs {
 public:
  static constexpr std::int32_t keySize = 256;    // cipher key, bits
  static constexpr std::int32_t blockSize = 128;  // cipher block and initialisation vector, bits
  static constexpr std::int32_t _hashLen = 32;    // characters of a digest text

  // The keys are derived once per process for each key material, and held
  // until the process ends. The store must outlive this object.
  SecurityPlayerPrefs(KeyValueStore& store, const PrefsKeyMaterial& material);
  SecurityPlayerPrefs(const SecurityPlayerPrefs&) = delete;
  SecurityPlayerPrefs& operator=(const SecurityPlayerPrefs&) = delete;

  // Writes made while a group lives reach lasting storage together when the
  // outermost group ends, or none of them does; a process killed at any
  // moment leaves all of them or none. For writes that must agree:
  //   {
  //     const auto together = prefs.Together();
  //     prefs.SetLong("Credit", credit);
  //     prefs.SetString("hourly", text);
  //   }
  class Group {
   public:
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    friend class SecurityPlayerPrefs;
    explicit Group(SecurityPlayerPrefs& prefs);
    SecurityPlayerPrefs& prefs_;
  };
  [[nodiscard]] Group Together();

  // Whether writes reach lasting storage, and in a player's words why not.
  [[nodiscard]] Persistence persistence() const;
  // Calls `listener` once with that reason, as soon as writes are found not
  // to reach lasting storage: at once when that is known already, else after
  // the write, or the group, that finds it. Replaces an earlier listener.
  void WatchPersistence(std::function<void(const std::string& reason)> listener);
  // Where the store moved a damaged save it found at opening; empty when none.
  [[nodiscard]] std::string damagedSaveCopy() const { return store_->damagedSaveCopy(); }

  void SetInt(std::string_view key, std::int32_t value);
  void SetLong(std::string_view key, std::int64_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);

  // Both integer widths share one text form: a value written by SetInt reads
  // back through GetLong, and one written by SetLong through GetInt when it fits.
  [[nodiscard]] std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
  [[nodiscard]] std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const;
  [[nodiscard]] float GetFloat(std::string_view key, float defaultValue) const;
  // An empty stored text cannot be told from an absent one: both give the default.
  [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue) const;

  // Whether anything is stored under the key's name, readable or not.
  [[nodiscard]] bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  // Clears the whole key-value store, entries of any origin included.
  void DeleteAll();
  // Every write of the key-value store is durable when it returns, so there
  // is never anything left to write.
  void Save() noexcept {}

  // For the inspector: the verified text, an empty one included; nullopt
  // when absent or failing the check.
  [[nodiscard]] std::optional<std::string> ReadVerified(std::string_view key) const;
  // The name the key's entry is stored under; empty when the cipher library
  // cannot make it.
  [[nodiscard]] std::string StoredName(std::string_view key) const;

  // MD5 of the bytes as 32 lower-case hexadecimal characters. Throws
  // std::runtime_error when the cipher library fails.
  [[nodiscard]] static std::string MakeHash(std::string_view original);

  // What the store says when the cipher library keeps a value from being written.
  static constexpr std::string_view kCannotEncrypt = "the game cannot encrypt its saves";

 private:
  struct DerivedKeys {
    std::string _saltForKey;  // 24 characters: Base64 of 16 derived bytes
    crypto::Aes256Key _keys;
    crypto::AesIv _iv;
  };
  struct Entry {
    std::string name;
    std::string stored;
  };
  // Throw when the cipher library fails.
  [[nodiscard]] static const DerivedKeys& Derive(const PrefsKeyMaterial& material);
  [[nodiscard]] std::string NameFor(std::string_view key) const;
  [[nodiscard]] Entry Encode(std::string_view key, std::string_view value) const;
  [[nodiscard]] std::optional<std::string> Decode(const std::string& stored) const;
  [[nodiscard]] std::string Encrypt(std::string_view input) const;
  [[nodiscard]] std::optional<std::string> Decrypt(std::string_view input) const;

  void SetSecurityValue(std::string_view key, std::string_view value);
  [[nodiscard]] std::string GetSecurityValue(std::string_view key) const;
  // The cipher library failed: the value stays with this object for the run.
  void KeepUnencoded(std::string_view key, std::string_view value);
  void AfterWrite();
  void CheckPersistence();

  KeyValueStore* store_;
  const DerivedKeys* keys_ = nullptr;  // null when the derivation failed
  // Written values the cipher library kept from the store, by caller key.
  std::map<std::string, std::string, std::less<>> unencoded_;
  int groupDepth_ = 0;
  std::function<void(const std::string&)> persistenceListener_;
  bool persistenceReported_ = false;
};

}  // namespace briskal
