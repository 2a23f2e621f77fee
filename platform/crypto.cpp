/*
 * Wraps libcrypto's digests, key derivation, AES-256-CBC and Base64 in functions that take views
 * and return strings or byte vectors. Sizes bound for an int parameter are range-checked or split
 * into chunks first. The ciphers and Base64 write into a buffer of the largest size they can need
 * and then trim it. A failed libcrypto call throws through Fail, except where bad input can be the
 * cause, which gives nullopt.
 */
#include "platform/crypto.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

namespace briskal::crypto {
namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string("libcrypto failed: ") + what);
}

CipherContext NewCipherContext() {
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) Fail("EVP_CIPHER_CTX_new");
  return context;
}

// The EVP interfaces count in int; one padding block of headroom keeps the
// output length in range too.
int CheckedLength(std::size_t size) {
  // With INT_MAX at 2147483647 the largest accepted size is 2147483631, so adding a block of 16
  // still fits in an int.
  if (size > static_cast<std::size_t>(INT_MAX) - kAesBlockBytes) {
    throw std::length_error("crypto: input too long");
  }
  return static_cast<int>(size);
}

bool IsBase64Letter(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

std::string DigestHex(std::string_view data, const EVP_MD* type, const char* name) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  // EVP_Digest sets this to the bytes it wrote, 16 for MD5 and 32 for SHA-256; the rest of the
  // array is not printed.
  unsigned int length = 0;
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, type, nullptr) != 1) Fail(name);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: the byte 0xa7 becomes "a7".
    text.push_back(kHex[digest[i] >> 4]);
    text.push_back(kHex[digest[i] & 0x0f]);
  }
  return text;
}

}  // namespace

std::string Md5Hex(std::string_view data) {
  return DigestHex(data, EVP_md5(), "MD5");
}

std::string Sha256Hex(std::string_view data) {
  return DigestHex(data, EVP_sha256(), "SHA-256");
}

Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length) {
  Bytes out(length);
  if (PKCS5_PBKDF2_HMAC_SHA1(password.data(), CheckedLength(password.size()), salt.data(),
                             CheckedLength(salt.size()), iterations, CheckedLength(length),
                             out.data()) != 1) {
    Fail("PBKDF2-HMAC-SHA1");
  }
  return out;
}

Bytes Aes256CbcEncrypt(const Aes256Key& key, const AesIv& iv, std::span<const std::uint8_t> plain) {
  const int plainLength = CheckedLength(plain.size());
  const CipherContext context = NewCipherContext();
  if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
    Fail("AES-256-CBC init");
  }
  // Padding adds 1 to 16 bytes, so this is always enough: 20 bytes get a buffer of 36 and end as
  // 32, and 16 bytes also end as 32.
  Bytes out(plain.size() + kAesBlockBytes);
  int written = 0;
  int finalWritten = 0;
  if (EVP_EncryptUpdate(context.get(), out.data(), &written, plain.data(), plainLength) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
    Fail("AES-256-CBC encrypt");
  }
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

std::optional<Bytes> Aes256CbcDecrypt(const Aes256Key& key, const AesIv& iv,
                                      std::span<const std::uint8_t> cipher) {
  // Padding makes even an empty plain text one block long, so empty input cannot be a valid cipher
  // text.
  if (cipher.empty() || cipher.size() % kAesBlockBytes != 0) return std::nullopt;
  const int cipherLength = CheckedLength(cipher.size());
  const CipherContext context = NewCipherContext();
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()) != 1) {
    Fail("AES-256-CBC init");
  }
  Bytes out(cipher.size() + kAesBlockBytes);
  int written = 0;
  int finalWritten = 0;
  if (EVP_DecryptUpdate(context.get(), out.data(), &written, cipher.data(), cipherLength) != 1) {
    Fail("AES-256-CBC decrypt");
  }
  // The final step is where the padding is checked; a failure there is bad input.
  if (EVP_DecryptFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
    return std::nullopt;
  }
  // For 32 bytes in, the update releases 16 and holds back the last block; the final step adds the
  // 0 to 15 bytes that remain without the padding.
  out.resize(static_cast<std::size_t>(written + finalWritten));
  return out;
}

std::string Base64Encode(std::span<const std::uint8_t> data) {
  // Whole groups of three per call keep each call's count in int range.
  constexpr std::size_t kChunk = 3 * (std::size_t{1} << 20);
  // One more for the terminating zero EVP_EncodeBlock writes.
  std::string text((data.size() + 2) / 3 * 4 + 1, '\0');
  std::size_t produced = 0;
  // Only the last chunk can have a size that is not a multiple of three, so "=" appears just at
  // the end of the text. Empty data skips the loop and gives an empty string.
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, data.size() - at);
    // The count leaves out the terminating zero, so the next chunk overwrites it. Five bytes count
    // as 8 in a buffer of 9.
    produced += static_cast<std::size_t>(
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()) + produced, data.data() + at,
                        static_cast<int>(n)));
  }
  text.resize(produced);
  return text;
}

std::optional<Bytes> Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) {
    return std::nullopt;
  }
  std::size_t padding = 0;
  // At most two are counted, so in "====" the other two fail the letter check below.
  if (text.ends_with("==")) {
    padding = 2;
  } else if (text.ends_with('=')) {
    padding = 1;
  }
  // EVP_DecodeBlock skips white space and does not report padding: check the form first.
  if (!std::all_of(text.begin(), text.end() - static_cast<std::ptrdiff_t>(padding),
                   IsBase64Letter)) {
    return std::nullopt;
  }
  Bytes out(text.size() / 4 * 3);
  if (EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                      static_cast<int>(text.size())) < 0) {
    return std::nullopt;
  }
  // EVP_DecodeBlock fills whole groups of three, with zero bits for the padding: "TWE=" gives 3
  // bytes, of which the first 2 are kept.
  out.resize(out.size() - padding);
  return out;
}

}  // namespace briskal::crypto
