// The text of a page's storage item as the browser build reads it back: a
// table of names and values, or nothing. What parses writes back as the same
// table, in pure ASCII; and a store opened on any item either reads that
// table or copies the item aside and starts empty, never losing it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/require.h"
#include "platform/table_text.h"
#include "platform/web_storage_store.h"
#include "tests/support/memory_web_storage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace briskal;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto table = TableFromText(text);
  if (table) {
    const std::string written = TableToText(*table);
    for (const char c : written) FUZZ_REQUIRE(c >= 0x20 && c < 0x7f);
    FUZZ_REQUIRE(TableFromText(written) == table);
  }

  testing::MemoryWebStorage storage;
  storage.items[WebStorageStore::kItem] = std::string(text);
  const WebStorageStore store = WebStorageStore::Open(storage);
  if (table) {
    FUZZ_REQUIRE(storage.items.size() == 1);
    FUZZ_REQUIRE(store.Names().size() == table->size());
    for (const auto& [name, value] : *table) FUZZ_REQUIRE(store.Get(name) == value);
  } else {
    FUZZ_REQUIRE(store.Names().empty());
    FUZZ_REQUIRE(storage.items.size() == 2);
    FUZZ_REQUIRE(std::next(storage.items.begin())->second == text);
  }
  return 0;
}
