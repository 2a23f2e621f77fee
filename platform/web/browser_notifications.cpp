/*
 * Leaves one line in the debug log for each object constructed, and schedules nothing.
 */
#include "platform/web/browser_notifications.h"

#include "engine/debug_log.h"

namespace briskal {

BrowserNotifications::BrowserNotifications() {
  DebugLog::Message(
      "notifications: the browser cannot schedule them; every id is unknown and none is sent");
}

}  // namespace briskal
