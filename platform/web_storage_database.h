#pragma once

#include <cstdint>

#include "platform/services_database.h"
#include "platform/web_storage.h"

namespace briskal {

// services.sqlite3 where there are no files: the database lives in memory
// and its whole image is kept, as Base64 text, in one item of the page's
// storage, rewritten after each frame that changed it (a page runs a frame to
// its end before the browser may close it). An item that is not such an
// image is copied aside and the services start empty; when the storage
// refuses a write, the run goes on in memory and says so once.
class WebStorageDatabase {
 public:
  static constexpr const char* kItem = "briskal-slots/services";

  // The storage must outlive this object.
  explicit WebStorageDatabase(WebStorage& storage);

  [[nodiscard]] ServicesDatabase& database() noexcept { return database_; }
  // Keeps the image when the database has changed since it was last kept.
  void SaveChanges();

 private:
  [[nodiscard]] ServicesDatabase Load();

  WebStorage& storage_;
  bool saving_ = true;
  ServicesDatabase database_;
  std::int64_t saved_ = 0;  // the database's changes when last kept
};

}  // namespace briskal
