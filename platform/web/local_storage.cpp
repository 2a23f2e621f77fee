#include "platform/web/local_storage.h"

#include <emscripten.h>

#include <string>

namespace briskal {
namespace {

// JavaScript, which clang-format would take for C++.
// clang-format off
// Reading localStorage throws where the browser keeps the page from storing
// anything (cookies blocked, some private modes).
EM_JS(int, briskal_local_storage_usable, (), {
  try {
    return typeof window.localStorage.getItem === "function" ? 1 : 0;
  } catch (error) {
    return 0;
  }
});

// The item's length in UTF-8 bytes; -1 when there is none.
EM_JS(int, briskal_local_storage_length, (const char* name), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(name));
    return text === null ? -1 : lengthBytesUTF8(text);
  } catch (error) {
    return -1;
  }
});

// Copies the item into `size` bytes and a terminating zero; -1 when it has gone.
EM_JS(int, briskal_local_storage_copy, (const char* name, char* into, int size), {
  try {
    const text = window.localStorage.getItem(UTF8ToString(name));
    if (text === null || lengthBytesUTF8(text) !== size) return -1;
    stringToUTF8(text, into, size + 1);
    return size;
  } catch (error) {
    return -1;
  }
});

// 0 when written; 1 when the storage is full; 2 when it is refused otherwise.
EM_JS(int, briskal_local_storage_write, (const char* name, const char* text, int length), {
  try {
    // Decoded by length: a text may hold a zero byte.
    const value = new TextDecoder().decode(HEAPU8.subarray(text, text + length));
    window.localStorage.setItem(UTF8ToString(name), value);
    return 0;
  } catch (error) {
    return error && error.name === "QuotaExceededError" ? 1 : 2;
  }
});
// clang-format on

}  // namespace

std::string LocalStorage::Unavailable() const {
  return briskal_local_storage_usable() ? std::string()
                                        : "the browser does not let this page keep data";
}

std::optional<std::string> LocalStorage::Read(std::string_view name) const {
  const std::string key(name);
  const int length = briskal_local_storage_length(key.c_str());
  if (length < 0) return std::nullopt;
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  if (briskal_local_storage_copy(key.c_str(), text.data(), length) != length) return std::nullopt;
  text.resize(static_cast<std::size_t>(length));
  return text;
}

std::string LocalStorage::Write(std::string_view name, std::string_view text) {
  const std::string key(name);
  switch (briskal_local_storage_write(key.c_str(), text.data(), static_cast<int>(text.size()))) {
    case 0:
      return {};
    case 1:
      return "the browser's storage for this page is full";
    default:
      return "the browser refused to keep this page's data";
  }
}

}  // namespace briskal
