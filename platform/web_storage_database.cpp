/*
 * Keeps an in-memory services database alive across page loads by storing its image as Base64 text
 * in one storage item. Load runs during construction and decides whether this run may save at all;
 * SaveChanges then compares change counts and rewrites the item when they differ.
 */
#include "platform/web_storage_database.h"

#include <string>

#include "engine/debug_log.h"
#include "platform/crypto.h"

namespace briskal {

// Relies on the member order: saving_ is set before database_, so Load may clear it, and saved_
// takes the loaded database's count, so an untouched database is not written.
WebStorageDatabase::WebStorageDatabase(WebStorage& storage)
    : storage_(storage), database_(Load()), saved_(database_.changes()) {}

ServicesDatabase WebStorageDatabase::Load() {
  if (const std::string reason = storage_.Unavailable(); !reason.empty()) {
    saving_ = false;
    return ServicesDatabase::InMemory();
  }
  const std::optional<std::string> text = storage_.Read(kItem);
  if (!text) return ServicesDatabase::InMemory();
  // Text that is not Base64 and bytes that are not a database both fall through to the copy below.
  if (const auto image = crypto::Base64Decode(*text))
    if (auto database = ServicesDatabase::FromImage(*image)) return std::move(*database);
  const CopiedAside aside = CopyAside(storage_, kItem, *text);
  if (aside.refused.empty()) {
    DebugLog::Error(std::string(kItem) + " is damaged; copied it to " + aside.name +
                    " and started empty");
  } else {
    // Writing the fresh image would lose the damaged one for good.
    saving_ = false;
    DebugLog::Error(std::string(kItem) + " is damaged and cannot be copied aside (" +
                    aside.refused + "); this run keeps the services in memory only");
  }
  return ServicesDatabase::InMemory();
}

void WebStorageDatabase::SaveChanges() {
  if (!saving_ || database_.changes() == saved_) return;
  const std::vector<std::uint8_t> image = database_.Image();
  // An empty image counts as a failure, so it does not replace the last good item.
  const std::string refused = image.empty() ? "the services' database cannot be read"
                                            : storage_.Write(kItem, crypto::Base64Encode(image));
  if (!refused.empty()) {
    saving_ = false;
    DebugLog::Error(std::string(kItem) + ": no longer kept in the browser's storage (" + refused +
                    "); the rest of this run is kept in memory only");
    return;
  }
  saved_ = database_.changes();
}

}  // namespace briskal
