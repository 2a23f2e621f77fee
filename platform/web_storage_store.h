#pragma once

#include <string>

#include "platform/key_value_store.h"
#include "platform/table_text.h"
#include "platform/web_storage.h"

namespace briskal {

// The browser's key-value store: the whole table as one item of the page's
// storage, in the text form of table_text.h. An item is replaced whole or not
// at all, so rewriting it at every write outside a group, and once at the end
// of a group, leaves the last whole write whatever happens to the page. The
// run reads its own copy, so what was written reads back as written.
//
// The first write the storage refuses (it is full, or the page may not keep
// data) ends writing for the run: the item keeps the last whole write,
// `persistence()` says why, and the run goes on in memory.
class WebStorageStore final : public KeyValueStore {
 public:
  static constexpr const char* kItem = "briskal-slots/prefs";

  // Reads the item. One that is not a table is copied aside to
  // "<item>.corrupt-<UTC time>" and an empty store started in its place; when
  // it cannot be copied aside it is left as it is and the run kept in memory.
  // The storage must outlive the store.
  [[nodiscard]] static WebStorageStore Open(WebStorage& storage);

  [[nodiscard]] std::optional<std::string> Get(std::string_view name) const override;
  void Set(std::string_view name, std::string_view value) override;
  void Delete(std::string_view name) override;
  void DeleteAll() override;
  [[nodiscard]] std::vector<std::string> Names() const override;

  void BeginGroup() override { ++groupDepth_; }
  void EndGroup() override;

  [[nodiscard]] Persistence persistence() const override { return persistence_; }
  void StopPersisting(std::string_view reason) override;

 private:
  explicit WebStorageStore(WebStorage& storage) noexcept : storage_(&storage) {}

  // Writes the table now, or at the end of the group under way.
  void Changed();
  void Flush();

  WebStorage* storage_;
  TextTable entries_;
  Persistence persistence_;
  int groupDepth_ = 0;
  bool unsaved_ = false;  // changes of the group under way
};

}  // namespace briskal
