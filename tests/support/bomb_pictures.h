#pragma once

// Pictures small on disk that cost a careless decoder minutes or gigabytes,
// made by the tests rather than kept in the repository.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/support/test_pictures.h"

namespace briskal::testing {

namespace bomb {

inline void PutBigEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i)));
}

inline std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t crc = 0xffffffffu;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    for (int k = 0; k < 8; ++k) crc = crc & 1 ? 0xedb88320u ^ (crc >> 1) : crc >> 1;
  }
  return ~crc;
}

// Deflate's bits, first bit lowest.
struct BitWriter {
  std::string bytes;
  int used = 8;
  void Bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) {
      if (used == 8) {
        bytes.push_back('\0');
        used = 0;
      }
      bytes.back() =
          static_cast<char>(static_cast<std::uint8_t>(bytes.back()) | (((value >> i) & 1) << used));
      ++used;
    }
  }
  // A Huffman code goes out from its highest bit.
  void Code(std::uint32_t code, int length) {
    for (int i = length - 1; i >= 0; --i) Bits(code >> i, 1);
  }
};

// A zlib stream of 1 + 258 * runs letters "a", 13 bits per run of 258.
// (Zeros would end a text at its first byte, and cost the decoder nothing.)
inline std::string ZlibLetters(std::size_t runs) {
  constexpr std::uint64_t kLetter = 'a';
  BitWriter w;
  w.Bits(1, 1);               // the last block
  w.Bits(1, 2);               // fixed codes
  w.Code(0x30 + kLetter, 8);  // the literal
  for (std::size_t i = 0; i < runs; ++i) {
    w.Code(0xc5, 8);  // length 258
    w.Code(0, 5);     // distance 1
  }
  w.Code(0, 7);  // end of block
  std::string out("\x78\x01", 2);
  out += w.bytes;
  // Adler-32 of n equal bytes, in closed form.
  const std::uint64_t n = 1 + 258 * static_cast<std::uint64_t>(runs);
  const std::uint64_t a = (1 + n * kLetter) % 65521;
  const std::uint64_t b = (n + kLetter * (n * (n + 1) / 2 % 65521)) % 65521;
  PutBigEndian(out, static_cast<std::uint32_t>(b << 16 | a), 4);
  return out;
}

inline std::string PngChunk(std::string_view type, std::string_view data) {
  std::string chunk;
  PutBigEndian(chunk, static_cast<std::uint32_t>(data.size()), 4);
  std::string typed(type);
  typed += data;
  chunk += typed;
  PutBigEndian(chunk, Crc32(typed), 4);
  return chunk;
}

}  // namespace bomb

// A 1 x 1 PNG carrying `chunks` compressed text chunks (zTXt, or iTXt), each
// expanding to about `expandsTo` zero bytes: the decoder keeps them all.
[[nodiscard]] inline std::string TextChunkPng(int chunks, std::size_t expandsTo,
                                              std::string_view type = "zTXt") {
  const std::string plain = SolidPicture(1, 1, PictureFormat::kPng);
  if (plain.size() < 33) return {};
  // Keyword, its end, then the compression flag and method: iTXt adds a
  // flag and two empty texts (language and translated keyword).
  std::string data =
      type == "iTXt" ? std::string("Comment\0\1\0\0\0", 12) : std::string("Comment\0\0", 9);
  data += bomb::ZlibLetters(expandsTo / 258);
  const std::string chunk = bomb::PngChunk(type, data);
  std::string png = plain.substr(0, 33);  // the signature and the header
  for (int i = 0; i < chunks; ++i) png += chunk;
  return png + plain.substr(33);
}

// A grey progressive JPEG of `width` x `height` with `scans` scans of a few
// bytes each: the decoder goes over every block once per scan.
[[nodiscard]] inline std::string ManyScanJpeg(int width, int height, int scans) {
  using bomb::PutBigEndian;
  std::string jpeg("\xff\xd8", 2);
  // One quantisation table of ones.
  jpeg += std::string("\xff\xdb\x00\x43\x00", 5) + std::string(64, '\x01');
  // A progressive frame of one component.
  jpeg += std::string("\xff\xc2\x00\x0b\x08", 5);
  PutBigEndian(jpeg, static_cast<std::uint32_t>(height), 2);
  PutBigEndian(jpeg, static_cast<std::uint32_t>(width), 2);
  jpeg += std::string("\x01\x01\x11\x00", 4);
  // A DC table whose one code, a single 0 bit, says "no change".
  jpeg += std::string("\xff\xc4\x00\x14\x00\x01", 6) + std::string(15, '\0') + std::string(1, '\0');
  // Each scan: the DC coefficients of the component, with no data at all.
  const std::string scan("\xff\xda\x00\x08\x01\x01\x00\x00\x00\x00", 10);
  for (int i = 0; i < scans; ++i) jpeg += scan;
  return jpeg + std::string("\xff\xd9", 2);
}

}  // namespace briskal::testing
