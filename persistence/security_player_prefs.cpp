#include "persistence/security_player_prefs.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <system_error>

#include "persistence/integer_text.h"

namespace briskal {
namespace {

constexpr int kIterations = 1000;

// The "C" locale form whatever the device's culture: white space around,
// an optional sign, digits with "." and an exponent, or inf / nan. A value
// beyond the float range fails.
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text) {
  text = TrimWhite(text);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    if (text.starts_with('-')) return std::nullopt;
  }
  float value = 0.0f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <typename Number>
[[nodiscard]] std::string ToText(Number value) {
  // Room for any of these numbers, the shortest float form included.
  std::array<char, 64> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), written.ptr);
}

}  // namespace

const SecurityPlayerPrefs::DerivedKeys& SecurityPlayerPrefs::Derive(
    const PrefsKeyMaterial& material) {
  // Entries are never erased, so references handed out stay valid.
  static std::mutex mutex;
  static std::map<PrefsKeyMaterial, DerivedKeys> cache;
  const std::scoped_lock lock(mutex);
  if (const auto found = cache.find(material); found != cache.end()) return found->second;

  DerivedKeys keys{};
  keys._saltForKey = crypto::Base64Encode(
      crypto::Pbkdf2HmacSha1(material.keyNamePassword, material.salt, kIterations, blockSize / 8));
  // Key and initialisation vector are one output stream, not two derivations.
  const crypto::Bytes stream = crypto::Pbkdf2HmacSha1(material.cipherPassword, material.salt,
                                                      kIterations, (keySize + blockSize) / 8);
  std::copy_n(stream.begin(), keys._keys.size(), keys._keys.begin());
  std::copy_n(stream.begin() + keys._keys.size(), keys._iv.size(), keys._iv.begin());
  return cache.emplace(material, std::move(keys)).first->second;
}

SecurityPlayerPrefs::SecurityPlayerPrefs(KeyValueStore& store, const PrefsKeyMaterial& material)
    : store_(&store), keys_(&Derive(material)) {}

std::string SecurityPlayerPrefs::MakeHash(std::string_view original) {
  return crypto::Md5Hex(original);
}

std::string SecurityPlayerPrefs::StoredName(std::string_view key) const {
  std::string salted(key);
  salted += keys_->_saltForKey;
  return MakeHash(salted);
}

std::string SecurityPlayerPrefs::Encrypt(std::string_view input) const {
  return crypto::Base64Encode(
      crypto::Aes256CbcEncrypt(keys_->_keys, keys_->_iv, crypto::AsBytes(input)));
}

std::optional<std::string> SecurityPlayerPrefs::Decrypt(std::string_view input) const {
  const auto cipher = crypto::Base64Decode(input);
  if (!cipher) return std::nullopt;
  const auto plain = crypto::Aes256CbcDecrypt(keys_->_keys, keys_->_iv, *cipher);
  if (!plain) return std::nullopt;
  return std::string(plain->begin(), plain->end());
}

void SecurityPlayerPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
  std::string plain(value);
  plain += MakeHash(value);
  store_->Set(StoredName(key), Encrypt(plain));
}

std::optional<std::string> SecurityPlayerPrefs::ReadVerified(std::string_view key) const {
  const auto stored = store_->Get(StoredName(key));
  if (!stored || stored->empty()) return std::nullopt;
  auto plain = Decrypt(*stored);
  if (!plain || plain->size() < static_cast<std::size_t>(_hashLen)) return std::nullopt;
  const std::size_t valueLength = plain->size() - _hashLen;
  const std::string_view digest = std::string_view(*plain).substr(valueLength);
  if (MakeHash(std::string_view(*plain).substr(0, valueLength)) != digest) return std::nullopt;
  plain->resize(valueLength);
  return plain;
}

std::string SecurityPlayerPrefs::GetSecurityValue(std::string_view key) const {
  return ReadVerified(key).value_or(std::string());
}

void SecurityPlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
  SetSecurityValue(key, ToText(value));
}

void SecurityPlayerPrefs::SetLong(std::string_view key, std::int64_t value) {
  SetSecurityValue(key, ToText(value));
}

void SecurityPlayerPrefs::SetFloat(std::string_view key, float value) {
  SetSecurityValue(key, ToText(value));
}

void SecurityPlayerPrefs::SetString(std::string_view key, std::string_view value) {
  SetSecurityValue(key, value);
}

std::int32_t SecurityPlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) const {
  return ParseInt32(GetSecurityValue(key)).value_or(defaultValue);
}

std::int64_t SecurityPlayerPrefs::GetLong(std::string_view key, std::int64_t defaultValue) const {
  return ParseInt64(GetSecurityValue(key)).value_or(defaultValue);
}

float SecurityPlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
  return ParseFloat(GetSecurityValue(key)).value_or(defaultValue);
}

std::string SecurityPlayerPrefs::GetString(std::string_view key,
                                           std::string_view defaultValue) const {
  std::string value = GetSecurityValue(key);
  if (value.empty()) return std::string(defaultValue);
  return value;
}

bool SecurityPlayerPrefs::HasKey(std::string_view key) const {
  return store_->HasKey(StoredName(key));
}

void SecurityPlayerPrefs::DeleteKey(std::string_view key) {
  store_->Delete(StoredName(key));
}

void SecurityPlayerPrefs::DeleteAll() {
  store_->DeleteAll();
}

}  // namespace briskal
