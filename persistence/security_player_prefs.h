#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/crypto.h"
#include "platform/key_value_store.h"

namespace briskal {

// Built into the application. Changing any part makes every entry saved
// under the old material read back as absent.
struct PrefsKeyMaterial {
  std::string keyNamePassword;  // 33 characters, a-z and 0-9
  std::string cipherPassword;   // 33 characters, a-z and 0-9
  std::array<std::uint8_t, 8> salt{};

  friend auto operator<=>(const PrefsKeyMaterial&, const PrefsKeyMaterial&) = default;
};

// The one road to the saved state. An entry is stored under a salted digest
// of the caller's key, as the Base64 text of the AES cipher text of the value
// followed by its MD5 digest; an entry failing any step of the check reads as
// absent, so the caller's default takes its place. Nothing is ever reported
// to the caller, and a bad entry is left alone until the next write to its key.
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
  // The name the key's entry is stored under.
  [[nodiscard]] std::string StoredName(std::string_view key) const;

  // MD5 of the bytes as 32 lower-case hexadecimal characters.
  [[nodiscard]] static std::string MakeHash(std::string_view original);

 private:
  struct DerivedKeys {
    std::string _saltForKey;  // 24 characters: Base64 of 16 derived bytes
    crypto::Aes256Key _keys;
    crypto::AesIv _iv;
  };
  [[nodiscard]] static const DerivedKeys& Derive(const PrefsKeyMaterial& material);

  void SetSecurityValue(std::string_view key, std::string_view value);
  [[nodiscard]] std::string GetSecurityValue(std::string_view key) const;
  [[nodiscard]] std::string Encrypt(std::string_view input) const;
  [[nodiscard]] std::optional<std::string> Decrypt(std::string_view input) const;

  KeyValueStore* store_;
  const DerivedKeys* keys_;
};

}  // namespace briskal
