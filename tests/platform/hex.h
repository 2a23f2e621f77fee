/*
 * Converts bytes to and from hexadecimal text.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace briskal {

// Test vectors are published in hexadecimal.
[[nodiscard]] inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  // Reads two digits at a time and ignores an odd last one, so "abc" gives the single byte 0xab.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(
        static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return bytes;
}

[[nodiscard]] inline std::string ToHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t byte : bytes) {
    // High half first, and always two digits: 10 becomes "0a".
    hex.push_back(kDigits[byte >> 4]);
    hex.push_back(kDigits[byte & 0x0f]);
  }
  return hex;
}

}  // namespace briskal
