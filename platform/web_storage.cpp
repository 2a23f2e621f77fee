/*
 * Saves a damaged item's text under an unused name, so that its owner can start over without
 * losing it.
 */
#include "platform/web_storage.h"

#include <chrono>

#include "engine/calendar_text.h"

namespace briskal {

CopiedAside CopyAside(WebStorage& storage, std::string_view item, std::string_view text) {
  using namespace std::chrono;
  const local_seconds now{floor<seconds>(system_clock::now()).time_since_epoch()};
  const std::string base = std::string(item) + ".corrupt-" + FormatCalendarText(now) + " UTC";
  CopiedAside aside{base, {}};
  // Copies made within the same second get "-1", "-2" and so on.
  for (int n = 1; storage.Read(aside.name); ++n) aside.name = base + "-" + std::to_string(n);
  aside.refused = storage.Write(aside.name, text);
  return aside;
}

}  // namespace briskal
