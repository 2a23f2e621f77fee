/*
 * Keeps names and values in a sorted map in memory, and carries a note on whether writes last and,
 * if not, why.
 */
#include "platform/memory_store.h"

namespace briskal {

std::optional<std::string> MemoryStore::Get(std::string_view name) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

void MemoryStore::Set(std::string_view name, std::string_view value) {
  entries_.insert_or_assign(std::string(name), std::string(value));
}

void MemoryStore::Delete(std::string_view name) {
  if (const auto found = entries_.find(name); found != entries_.end()) entries_.erase(found);
}

void MemoryStore::DeleteAll() {
  entries_.clear();
}

std::vector<std::string> MemoryStore::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, value] : entries_) names.push_back(name);
  return names;
}

void MemoryStore::StopPersisting(std::string_view reason) {
  // The first reason stands: once persistent is false, later calls return here and cannot
  // overwrite it.
  if (!persistence_.persistent) return;
  persistence_ = {false, std::string(reason)};
}

}  // namespace briskal
