/*
 * Stores values as encrypted text and reads them back with a check. The typed setters turn a value
 * into text, and SetSecurityValue has Encode add the digest, encrypt the whole and make the
 * entry's name before the store is touched. The typed getters go back through ReadVerified and
 * Decode, then parse the text or fall to their default. A value that cannot be encrypted goes to
 * unencoded_, which reads consult before the store. After a write, or at the end of the outermost
 * group, CheckPersistence tells the listener if the store no longer persists.
 */
#include "persistence/security_player_prefs.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <type_traits>
#include <utility>

#include "engine/debug_log.h"
#include "engine/float_chars.h"
#include "persistence/integer_text.h"

namespace briskal {
namespace {

// Part of the key derivation: another count gives other keys and names, so entries saved before
// would read as absent.
constexpr int kIterations = 1000;

// The "C" locale form whatever the device's culture: white space around,
// an optional sign, digits with "." and an exponent, or inf / nan. A value
// beyond the float range fails.
[[nodiscard]] std::optional<float> ParseFloat(std::string_view text) {
  text = TrimWhite(text);
  if (text.starts_with('+')) {
    text.remove_prefix(1);
    // Without this "+-1.5" would be read as -1.5, since the conversion below takes a minus sign
    // itself.
    if (text.starts_with('-')) return std::nullopt;
  }
  float value = 0.0f;
  const auto [end, error] = FloatFromChars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Every failure leaves a line for the developer; the player hears of it once,
// through the store's persistence.
void LogCipherFailure(const char* what, const std::exception& failure) {
  DebugLog::Error(std::string("saved state: ") + what + " failed (" + failure.what() + ")");
}

template <typename Number>
[[nodiscard]] std::string ToText(Number value) {
  // Room for any of these numbers, the shortest float form included.
  std::array<char, 64> buffer{};
  const auto written = [&] {
    if constexpr (std::is_same_v<Number, float>)
      return FloatToChars(buffer.data(), buffer.data() + buffer.size(), value);
    else
      return std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  }();
  // The conversion writes no terminating null, so the length comes from the end pointer.
  return std::string(buffer.data(), written.ptr);
}

}  // namespace

const SecurityPlayerPrefs::DerivedKeys& SecurityPlayerPrefs::Derive(
    const PrefsKeyMaterial& material) {
  // Entries are never erased, so references handed out stay valid.
  static std::mutex mutex;
  // Shared by the whole process: another object built with equal material skips both derivations.
  // The lock is held while deriving, so two threads never derive the same keys side by side.
  static std::map<PrefsKeyMaterial, DerivedKeys> cache;
  const std::scoped_lock lock(mutex);
  if (const auto found = cache.find(material); found != cache.end()) return found->second;

  DerivedKeys keys{};
  keys._saltForKey = crypto::Base64Encode(
      crypto::Pbkdf2HmacSha1(material.keyNamePassword, material.salt, kIterations, blockSize / 8));
  // Key and initialisation vector are one output stream, not two derivations.
  const crypto::Bytes stream = crypto::Pbkdf2HmacSha1(material.cipherPassword, material.salt,
                                                      kIterations, (keySize + blockSize) / 8);
  // The stream has (256 + 128) / 8 = 48 bytes: the first 32 are the key, the last 16 the vector.
  std::copy_n(stream.begin(), keys._keys.size(), keys._keys.begin());
  std::copy_n(stream.begin() + keys._keys.size(), keys._iv.size(), keys._iv.begin());
  return cache.emplace(material, std::move(keys)).first->second;
}

SecurityPlayerPrefs::SecurityPlayerPrefs(KeyValueStore& store, const PrefsKeyMaterial& material)
    : store_(&store) {
  // A failed derivation leaves keys_ null and the object usable: writes are then held in memory,
  // and reads of stored entries come back absent.
  try {
    keys_ = &Derive(material);
  } catch (const std::exception& failure) {
    LogCipherFailure("deriving the keys", failure);
  }
}

SecurityPlayerPrefs::Group::Group(SecurityPlayerPrefs& prefs) : prefs_(prefs) {
  ++prefs_.groupDepth_;
  prefs_.store_->BeginGroup();
}

// The store's group closes before the check, so a failure to write the group out can be seen by
// it. An inner group leaves the check to the outermost one.
SecurityPlayerPrefs::Group::~Group() {
  prefs_.store_->EndGroup();
  if (--prefs_.groupDepth_ == 0) prefs_.CheckPersistence();
}

// The Group is built directly in the caller's variable; a copy, which the class forbids, would end
// the same group twice.
SecurityPlayerPrefs::Group SecurityPlayerPrefs::Together() {
  return Group(*this);
}

Persistence SecurityPlayerPrefs::persistence() const {
  return store_->persistence();
}

void SecurityPlayerPrefs::WatchPersistence(std::function<void(const std::string&)> listener) {
  persistenceListener_ = std::move(listener);
  // Lets a new listener hear of a failure already reported to the one before it.
  persistenceReported_ = false;
  CheckPersistence();
}

void SecurityPlayerPrefs::CheckPersistence() {
  if (!persistenceListener_ || persistenceReported_) return;
  const Persistence now = store_->persistence();
  if (now.persistent) return;
  // Set before the call, so a listener that itself writes a value is not called again from within.
  persistenceReported_ = true;
  persistenceListener_(now.reason);
}

std::string SecurityPlayerPrefs::MakeHash(std::string_view original) {
  return crypto::Md5Hex(original);
}

// The name depends only on the key and the key material, so a later run finds the same entry
// again. Throws when there are no keys; the callers catch it.
std::string SecurityPlayerPrefs::NameFor(std::string_view key) const {
  if (keys_ == nullptr) throw std::runtime_error("no keys");
  std::string salted(key);
  salted += keys_->_saltForKey;
  return MakeHash(salted);
}

std::string SecurityPlayerPrefs::StoredName(std::string_view key) const {
  try {
    return NameFor(key);
  } catch (const std::exception& failure) {
    LogCipherFailure("naming an entry", failure);
    return {};
  }
}

// Needs keys_ to be set, as Decrypt does: SetSecurityValue and ReadVerified test it before coming
// here.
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

// The value "5" is encrypted as 33 bytes: the "5" itself and the 32 characters of its digest.
SecurityPlayerPrefs::Entry SecurityPlayerPrefs::Encode(std::string_view key,
                                                       std::string_view value) const {
  std::string plain(value);
  plain += MakeHash(value);
  return {NameFor(key), Encrypt(plain)};
}

std::optional<std::string> SecurityPlayerPrefs::Decode(const std::string& stored) const {
  auto plain = Decrypt(stored);
  // Anything shorter than a digest would make the unsigned subtraction below wrap round.
  if (!plain || plain->size() < static_cast<std::size_t>(_hashLen)) return std::nullopt;
  // Counted from the end, so the value may hold any bytes: 33 bytes leave a value of one, and
  // exactly 32 leave an empty one.
  const std::size_t valueLength = plain->size() - _hashLen;
  const std::string_view digest = std::string_view(*plain).substr(valueLength);
  if (MakeHash(std::string_view(*plain).substr(0, valueLength)) != digest) return std::nullopt;
  plain->resize(valueLength);
  return plain;
}

void SecurityPlayerPrefs::SetSecurityValue(std::string_view key, std::string_view value) {
  std::optional<Entry> entry;
  try {
    if (keys_ != nullptr) entry = Encode(key, value);
  } catch (const std::exception& failure) {
    LogCipherFailure("encrypting a value", failure);
  }
  // Covers both missing keys and an exception above; the entry already in the store has not been
  // touched.
  if (!entry) {
    KeepUnencoded(key, value);
    return;
  }
  // A value held since an earlier failure must go, because ReadVerified prefers it and would keep
  // returning it after this write.
  if (const auto kept = unencoded_.find(key); kept != unencoded_.end()) unencoded_.erase(kept);
  store_->Set(entry->name, entry->stored);
  AfterWrite();
}

void SecurityPlayerPrefs::KeepUnencoded(std::string_view key, std::string_view value) {
  unencoded_.insert_or_assign(std::string(key), std::string(value));
  // What is on the disk stays as the last whole write left it.
  store_->StopPersisting(kCannotEncrypt);
  // Follows StopPersisting so that, outside a group, the listener learns of the failure with this
  // very write.
  AfterWrite();
}

void SecurityPlayerPrefs::AfterWrite() {
  if (groupDepth_ == 0) CheckPersistence();
}

std::optional<std::string> SecurityPlayerPrefs::ReadVerified(std::string_view key) const {
  // The held value wins: the store may still have an older one under the same key.
  if (const auto kept = unencoded_.find(key); kept != unencoded_.end()) return kept->second;
  try {
    if (keys_ == nullptr) return std::nullopt;
    const auto stored = store_->Get(NameFor(key));
    if (!stored || stored->empty()) return std::nullopt;
    return Decode(*stored);
  } catch (const std::exception& failure) {
    LogCipherFailure("reading a value", failure);
    return std::nullopt;
  }
}

// Absent becomes empty text, which the number parsers refuse and GetString tests for, so each
// getter ends at its default.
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
  // A stored "3000000000" does not fit 32 bits and gives the default here, while GetLong reads it.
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
  // A value held only in memory counts as present too.
  if (unencoded_.contains(key)) return true;
  const std::string name = StoredName(key);
  return !name.empty() && store_->HasKey(name);
}

void SecurityPlayerPrefs::DeleteKey(std::string_view key) {
  // Dropping only the stored entry would leave the held value readable.
  if (const auto kept = unencoded_.find(key); kept != unencoded_.end()) unencoded_.erase(kept);
  if (const std::string name = StoredName(key); !name.empty()) store_->Delete(name);
}

// The listener's reported flag stays set, so clearing the data does not announce the same failure
// again.
void SecurityPlayerPrefs::DeleteAll() {
  unencoded_.clear();
  store_->DeleteAll();
}

}  // namespace briskal
