/*
 * Holds the hash, key derivation, AES-CBC and Base64 functions against published vectors, then
 * tests edges those vectors leave out, mainly padding and malformed input. Decryption and Base64
 * decoding report bad input as nullopt, and round trips show that each undoes its counterpart.
 */
#include "platform/crypto.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/platform/hex.h"

namespace briskal::crypto {
namespace {

// The hexadecimal text must hold at least N bytes, since copy_n reads exactly N without looking at
// the length.
template <std::size_t N>
std::array<std::uint8_t, N> Array(std::string_view hex) {
  const auto bytes = FromHex(hex);
  std::array<std::uint8_t, N> out{};
  std::copy_n(bytes.begin(), N, out.begin());
  return out;
}

TEST(CryptoTest, Md5MatchesRfc1321) {
  // The 62-byte message leaves too little of its 64-byte block for the end marker and 8-byte
  // length, so they spill into a second block; the 80-byte one has data in two blocks.
  const std::pair<const char*, const char*> vectors[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [message, digest] : vectors) EXPECT_EQ(Md5Hex(message), digest) << message;
}

TEST(CryptoTest, Sha256MatchesFips180) {
  // The last message has 56 bytes; with the end marker and 8-byte length that makes 65, one more
  // than a block, so a second is needed.
  const std::pair<const char*, const char*> vectors[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const auto& [message, digest] : vectors) EXPECT_EQ(Sha256Hex(message), digest) << message;
}

TEST(CryptoTest, Pbkdf2HmacSha1MatchesRfc6070) {
  using namespace std::string_view_literals;
  struct Vector {
    // Views keep the length, so the NUL bytes in the last vector are hashed instead of ending the
    // text.
    std::string_view password, salt;
    int iterations;
    std::string_view key;
  };
  const Vector vectors[] = {
      {"password", "salt", 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {"password", "salt", 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {"password", "salt", 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {"pass\0word"sv, "sa\0lt"sv, 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const auto& v : vectors) {
    // The output length comes from the expected text. 50 hexadecimal digits ask for 25 bytes, more
    // than the 20 of one SHA-1 result, so a second derived block is needed.
    EXPECT_EQ(ToHex(Pbkdf2HmacSha1(v.password, AsBytes(v.salt), v.iterations, v.key.size() / 2)),
              v.key)
        << v.password << " / " << v.iterations;
  }
}

// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt
const Aes256Key kNistKey =
    Array<32>("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const AesIv kNistIv = Array<16>("000102030405060708090a0b0c0d0e0f");
const char* const kNistPlain =
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710";
const char* const kNistCipher =
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

TEST(CryptoTest, Aes256CbcMatchesNistAndAddsOnePaddingBlock) {
  const Bytes plain = FromHex(kNistPlain);
  const Bytes cipher = Aes256CbcEncrypt(kNistKey, kNistIv, plain);
  ASSERT_EQ(cipher.size(), plain.size() + kAesBlockBytes);
  // CBC keeps the prefix: the padding block only follows the published blocks.
  EXPECT_EQ(ToHex(Bytes(cipher.begin(), cipher.begin() + 64)), kNistCipher);
  EXPECT_EQ(Aes256CbcDecrypt(kNistKey, kNistIv, cipher), plain);

  for (std::size_t n : {0u, 1u, 15u, 16u, 17u, 47u}) {
    const Bytes some(n, 0x5a);
    const Bytes sealed = Aes256CbcEncrypt(kNistKey, kNistIv, some);
    // Padding is added even to whole blocks: 15 bytes give 16, 16 give 32 and 47 give 48.
    EXPECT_EQ(sealed.size(), 16 * (n / 16 + 1)) << n;
    EXPECT_EQ(Aes256CbcDecrypt(kNistKey, kNistIv, sealed), some) << n;
  }
}

TEST(CryptoTest, Aes256CbcDecryptRejectsBadLengthAndPadding) {
  const Bytes nist = FromHex(kNistCipher);
  // Unpadded NIST blocks: their last plain bytes, 0x10 and 0xef, are no valid padding.
  EXPECT_EQ(Aes256CbcDecrypt(kNistKey, kNistIv, nist), std::nullopt);
  EXPECT_EQ(Aes256CbcDecrypt(kNistKey, kNistIv, std::span(nist).first(48)), std::nullopt);
  for (std::size_t n : {0u, 15u, 17u, 63u}) {
    EXPECT_EQ(Aes256CbcDecrypt(kNistKey, kNistIv, std::span(nist).first(n)), std::nullopt) << n;
  }

  // Choosing the IV chooses the plain text of one block: D(C1) = P1 xor IV.
  const Bytes firstBlock(nist.begin(), nist.begin() + 16);
  const Bytes p1 = FromHex(kNistPlain);
  auto decryptAs = [&](const Bytes& wanted) {
    AesIv iv{};
    // Decryption computes D(C1) xor iv. With D(C1) = p1 xor kNistIv, this iv cancels both terms
    // and leaves exactly the wanted block.
    for (std::size_t i = 0; i < 16; ++i) iv[i] = p1[i] ^ kNistIv[i] ^ wanted[i];
    return Aes256CbcDecrypt(kNistKey, iv, firstBlock);
  };
  struct Case {
    const char* block;
    std::optional<std::size_t> length;
  };
  // The last byte n must lie between 1 and 16, and the last n bytes must all equal it. 03 03 03
  // leaves 13 bytes and a full block of 10 leaves none; the final row is wrong in its first byte
  // alone, so the check has to reach all sixteen.
  const Case cases[] = {
      {"00000000000000000000000000000001", 15},
      {"10101010101010101010101010101010", 0},
      {"00000000000000000000000000030303", 13},
      {"00000000000000000000000000000000", std::nullopt},  // padding byte 0
      {"00000000000000000000000000000011", std::nullopt},  // longer than a block
      {"00000000000000000000000000000302", std::nullopt},  // bytes disagree
      {"00101010101010101010101010101010", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto plain = decryptAs(FromHex(c.block));
    ASSERT_EQ(plain.has_value(), c.length.has_value()) << c.block;
    if (plain) {
      EXPECT_EQ(plain->size(), *c.length) << c.block;
    }
  }
}

TEST(CryptoTest, Base64MatchesRfc4648AndRoundTripsEveryByte) {
  const std::pair<const char*, const char*> vectors[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : vectors) {
    EXPECT_EQ(Base64Encode(AsBytes(plain)), encoded);
    const auto decoded = Base64Decode(encoded);
    ASSERT_TRUE(decoded) << encoded;
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), plain);
  }
  // Since 7 and 256 share no factor, the 768 bytes hold each value three times, 256 places apart.
  // As 256 leaves remainder 1 on division by 3, each value meets all three positions of a Base64
  // group.
  Bytes all(256 * 3);
  for (std::size_t i = 0; i < all.size(); ++i) all[i] = static_cast<std::uint8_t>(i * 7);
  const std::string text = Base64Encode(all);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(Base64Decode(text), all);
}

TEST(CryptoTest, Base64DecodeRejectsMalformedText) {
  // Some rows, such as "Zm9vYg=\n", have a length divisible by four, so a length test alone does
  // not refuse them.
  const std::string_view malformed[] = {
      "Zg=",   "Zg",    "Z===",       "====",      "Zm9v\n",
      " Zm9v", "Zm9v ", "Zm9v\nZg==", "Zm=v",      "Zm9v=Zg=",
      "Zm-v",  "Zm_v",  "Zm9\xff",    "Zm9vYg=\n", std::string_view("Zm\0v", 4),
  };
  for (const std::string_view text : malformed) {
    EXPECT_EQ(Base64Decode(text), std::nullopt) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace briskal::crypto
