#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The one adapter over OpenSSL libcrypto. Functions that take outside data
// (decryption, Base64 decoding) answer nullopt for bad input; the others
// throw std::runtime_error only when libcrypto itself fails (out of memory,
// an algorithm missing from the installation), like std::bad_alloc.
namespace briskal::crypto {

using Bytes = std::vector<std::uint8_t>;
using Aes256Key = std::array<std::uint8_t, 32>;
using AesIv = std::array<std::uint8_t, 16>;

inline constexpr std::size_t kAesBlockBytes = 16;

// MD5 of the bytes, as 32 lower-case hexadecimal digits in byte order.
[[nodiscard]] std::string Md5Hex(std::string_view data);
// SHA-256 of the bytes, as 64 lower-case hexadecimal digits in byte order.
[[nodiscard]] std::string Sha256Hex(std::string_view data);

// PBKDF2 (RFC 2898) with HMAC-SHA1 over the password's bytes.
[[nodiscard]] Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt,
                                   int iterations, std::size_t length);

// AES-256 in CBC mode with PKCS #7 padding: always one block longer than
// the whole blocks of the plain text.
[[nodiscard]] Bytes Aes256CbcEncrypt(const Aes256Key& key, const AesIv& iv,
                                     std::span<const std::uint8_t> plain);
// nullopt when the cipher text is empty, not whole blocks, or its padding is wrong.
[[nodiscard]] std::optional<Bytes> Aes256CbcDecrypt(const Aes256Key& key, const AesIv& iv,
                                                    std::span<const std::uint8_t> cipher);

// Standard alphabet, "=" padding, no line breaks.
[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> data);
// Strict: nullopt for white space, line breaks, characters outside the
// alphabet, misplaced padding or a length that is not a multiple of four.
[[nodiscard]] std::optional<Bytes> Base64Decode(std::string_view text);

[[nodiscard]] inline std::span<const std::uint8_t> AsBytes(std::string_view text) noexcept {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

}  // namespace briskal::crypto
