/*
 * Gives tests entries made outside the program: encoding and decoding each run a script in a shell
 * and take what it prints. RunReference builds the command and gathers the output, which
 * ReferenceEncode splits into an entry and ReferenceDecode returns whole. Both throw when the
 * command cannot be started.
 */
#pragma once

#include <stdio.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "persistence/security_player_prefs.h"

namespace briskal {

// Runs reference_entry.sh, the openssl-tool encoder kept beside these tests.
struct ReferenceEntry {
  std::string name;
  std::string value;
};

// Asks for the kdf subcommand itself, so an openssl that lacks it counts as missing too.
[[nodiscard]] inline bool ReferenceEncoderAvailable() {
  return std::system("openssl kdf -help >/dev/null 2>&1") == 0;
}

// A single quote cannot stand inside single quotes, so each one closes the quoting, adds \' and
// opens it again: it's becomes 'it'\''s'.
[[nodiscard]] inline std::string ShellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

[[nodiscard]] inline std::string RunReference(const PrefsKeyMaterial& material,
                                              std::string_view saltHex, std::string_view mode,
                                              std::string_view a, std::string_view b = {}) {
  std::string command = ShellQuoted(BRISKAL_REFERENCE_ENTRY_SCRIPT);
  // The script takes its arguments by position, and an empty b is still passed, as ''.
  for (std::string_view argument : {mode, std::string_view(material.keyNamePassword),
                                    std::string_view(material.cipherPassword), saltHex, a, b}) {
    command += ' ' + ShellQuoted(argument);
  }
  const std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), &pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string output;
  std::array<char, 4096> buffer{};
  for (std::size_t n; (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) {
    output.append(buffer.data(), n);
  }
  return output;
}

[[nodiscard]] inline ReferenceEntry ReferenceEncode(const PrefsKeyMaterial& material,
                                                    std::string_view saltHex, std::string_view key,
                                                    std::string_view value) {
  const std::string output = RunReference(material, saltHex, "encode", key, value);
  const std::size_t lineEnd = output.find('\n');
  if (lineEnd == std::string::npos || !output.ends_with('\n')) {
    throw std::runtime_error("reference encoder said: " + output);
  }
  // For "ab\ncd\n" the size is 6 and lineEnd is 2: the name is the first 2 characters, the value
  // the 6 - 2 - 2 = 2 characters after the newline.
  return {output.substr(0, lineEnd), output.substr(lineEnd + 1, output.size() - lineEnd - 2)};
}

[[nodiscard]] inline std::string ReferenceDecode(const PrefsKeyMaterial& material,
                                                 std::string_view saltHex,
                                                 std::string_view stored) {
  return RunReference(material, saltHex, "decode", stored);
}

}  // namespace briskal
