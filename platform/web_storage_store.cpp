/*
 * Holds the key-value table in memory and mirrors it to one storage item. Open fills the table or
 * starts empty; reads are answered from memory, and each change passes through Changed, which
 * writes the whole table at once or leaves that to the end of the group. Once persistence_ is off,
 * Flush writes nothing and the table goes on in memory.
 */
#include "platform/web_storage_store.h"

#include <utility>

#include "engine/debug_log.h"

namespace briskal {

WebStorageStore WebStorageStore::Open(WebStorage& storage) {
  WebStorageStore store(storage);
  if (std::string reason = storage.Unavailable(); !reason.empty()) {
    DebugLog::Error("the browser's storage cannot be used (" + reason +
                    "); this run's progress is kept in memory only");
    store.persistence_ = {false, std::move(reason)};
    return store;
  }
  const std::optional<std::string> text = storage.Read(kItem);
  if (!text) return store;
  if (auto table = TableFromText(*text)) {
    store.entries_ = std::move(*table);
    return store;
  }
  CopiedAside aside = CopyAside(storage, kItem, *text);
  if (!aside.refused.empty()) {
    DebugLog::Error(std::string(kItem) + " is damaged and cannot be copied aside (" +
                    aside.refused + "); this run keeps it in memory only");
    // With persistence off, Flush leaves the damaged item alone, which is its sole copy.
    store.persistence_ = {false, std::move(aside.refused)};
    return store;
  }
  DebugLog::Error(std::string(kItem) + " is damaged; copied it to " + aside.name +
                  " and started empty");
  // Replaces the damaged item right away; otherwise the next Open would find it again and make
  // another copy.
  store.Flush();
  return store;
}

std::optional<std::string> WebStorageStore::Get(std::string_view name) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> WebStorageStore::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, value] : entries_) names.push_back(name);
  return names;
}

void WebStorageStore::Set(std::string_view name, std::string_view value) {
  entries_.insert_or_assign(std::string(name), std::string(value));
  Changed();
}

void WebStorageStore::Delete(std::string_view name) {
  const auto found = entries_.find(name);
  // Deleting a name that is not there costs no write.
  if (found == entries_.end()) return;
  entries_.erase(found);
  Changed();
}

void WebStorageStore::DeleteAll() {
  entries_.clear();
  Changed();
}

void WebStorageStore::EndGroup() {
  // Groups nest: from depth 2 the first end leaves 1 and returns, the second reaches 0 and writes.
  // An end without a begin is ignored.
  if (groupDepth_ == 0 || --groupDepth_ > 0) return;
  if (unsaved_) Flush();
}

void WebStorageStore::Changed() {
  if (groupDepth_ > 0)
    unsaved_ = true;
  else
    Flush();
}

void WebStorageStore::Flush() {
  // Cleared even when nothing can be written, so a later group does not flush for old changes.
  unsaved_ = false;
  if (!persistence_.persistent) return;
  if (std::string refused = storage_->Write(kItem, TableToText(entries_)); !refused.empty())
    StopPersisting(refused);
}

void WebStorageStore::StopPersisting(std::string_view reason) {
  // The first reason is kept and logged once; later calls change nothing.
  if (!persistence_.persistent) return;
  persistence_ = {false, std::string(reason)};
  // A group under way was never written: the item keeps the last whole write.
  unsaved_ = false;
  DebugLog::Error(std::string(kItem) + ": writes no longer reach the browser's storage (" +
                  persistence_.reason + "); the rest of this run is kept in memory only");
}

}  // namespace briskal
