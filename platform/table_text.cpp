/*
 * Turns a table of strings into a JSON object and back. Writing walks the map in order and quotes
 * each name and value, one escape per byte where needed. Reading runs a Reader over the text from
 * left to right with no backtracking, and the first step that fails makes the whole result
 * nullopt, so a caller never sees half a table.
 */
#include "platform/table_text.h"

#include <cstdio>

namespace briskal {
namespace {

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte >= 0x7f) {
      // Backslash, u, four hex digits and the closing null: seven characters, which a byte value
      // cannot exceed.
      char escape[7];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
}

[[nodiscard]] int HexDigit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the text left to right; every step fails by returning false.
class Reader {
 public:
  explicit Reader(std::string_view text) noexcept : text_(text) {}

  void SkipSpace() noexcept {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r'))
      ++at_;
  }

  // Skips white space, then consumes the character only if it matches, so after a refusal the
  // caller can try another one at the same place.
  [[nodiscard]] bool Take(char expected) noexcept {
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != expected) return false;
    ++at_;
    return true;
  }

  [[nodiscard]] bool AtEnd() noexcept {
    SkipSpace();
    return at_ == text_.size();
  }

  // White space before the opening quote is skipped, but inside the quotes it belongs to the
  // string. On failure, out may hold the part read so far.
  [[nodiscard]] bool String(std::string& out) {
    if (!Take('"')) return false;
    out.clear();
    while (at_ < text_.size()) {
      const char c = text_[at_++];
      if (c == '"') return true;
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      if (at_ >= text_.size()) return false;
      switch (const char escaped = text_[at_++]) {
        case '"':
        case '\\':
        case '/':
          out += escaped;
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          if (text_.size() - at_ < 4) return false;
          int code = 0;
          for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(text_[at_++]);
            if (digit < 0) return false;
            // For 00c3 the code goes 0, 0, 12, then 12 * 16 + 3 = 195.
            code = code * 16 + digit;
          }
          // Each byte is one escape; code points above a byte are not ours.
          if (code > 0xff) return false;
          out += static_cast<char>(code);
          break;
        }
        default:
          return false;
      }
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace

std::string TableToText(const TextTable& table) {
  std::string out = "{";
  for (const auto& [name, value] : table) {
    // Past the opening brace means an entry is already written; even an empty name and value add
    // quotes and a colon.
    if (out.size() > 1) out += ',';
    AppendQuoted(out, name);
    out += ':';
    AppendQuoted(out, value);
  }
  out += '}';
  return out;
}

std::optional<TextTable> TableFromText(std::string_view text) {
  Reader reader(text);
  TextTable table;
  if (!reader.Take('{')) return std::nullopt;
  // The empty object is settled here, so inside the loop a name must follow each comma and
  // {"a":"1",} is refused.
  if (!reader.Take('}')) {
    do {
      std::string name, value;
      if (!reader.String(name) || !reader.Take(':') || !reader.String(value)) return std::nullopt;
      // emplace does not overwrite, so a repeated name shows up as a failed insertion.
      if (!table.emplace(std::move(name), std::move(value)).second) return std::nullopt;
    } while (reader.Take(','));
    if (!reader.Take('}')) return std::nullopt;
  }
  if (!reader.AtEnd()) return std::nullopt;
  return table;
}

}  // namespace briskal
