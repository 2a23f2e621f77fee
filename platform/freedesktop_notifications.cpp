/*
 * Shows each notification through libnotify, and looks for the desktop's service only when the
 * first one comes. Show calls LookForService once and keeps the answer in service_, so a service
 * that starts later is not noticed. A successful look leaves libnotify initialised until the
 * destructor, and sets markup_, which decides whether Show escapes the body.
 */
#include "platform/freedesktop_notifications.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <memory>
#include <system_error>

#include "engine/debug_log.h"

namespace briskal {
namespace {

// Asking for the session bus when none is announced would have GLib launch
// one of its own.
[[nodiscard]] bool SessionBusAnnounced() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  // Without an address, the bus may still be the socket named bus in the runtime folder; a failed
  // lookup counts as no socket.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return false;
  std::error_code error;
  return std::filesystem::is_socket(std::filesystem::path(runtime) / "bus", error);
}

struct ErrorFree {
  void operator()(GError* error) const noexcept { g_error_free(error); }
};
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;

}  // namespace

FreedesktopNotifications::FreedesktopNotifications(std::string applicationName,
                                                   std::filesystem::path icon)
    : applicationName_(std::move(applicationName)), icon_(icon.string()) {}

FreedesktopNotifications::~FreedesktopNotifications() {
  if (service_ == Service::kThere) notify_uninit();
}

FreedesktopNotifications::Service FreedesktopNotifications::LookForService() {
  if (!SessionBusAnnounced()) {
    DebugLog::Message("no session bus: notifications are kept but not shown");
    return Service::kAbsent;
  }
  if (!notify_init(applicationName_.c_str())) {
    DebugLog::Message("no desktop notifications: notifications are kept but not shown");
    return Service::kAbsent;
  }
  // Asks the service itself, which starts it when the bus can.
  char* name = nullptr;
  if (!notify_get_server_info(&name, nullptr, nullptr, nullptr)) {
    // The destructor uninitialises only for kThere, so this path has to undo notify_init itself.
    notify_uninit();
    DebugLog::Message("no desktop notification service: notifications are kept but not shown");
    return Service::kAbsent;
  }
  g_free(name);
  GList* capabilities = notify_get_server_caps();
  for (GList* c = capabilities; c != nullptr; c = c->next)
    if (std::string_view(static_cast<const char*>(c->data)) == "body-markup") markup_ = true;
  // Both the list and its strings belong to the caller.
  g_list_free_full(capabilities, g_free);
  return Service::kThere;
}

void FreedesktopNotifications::Show(std::string_view title, std::string_view text) {
  if (service_ == Service::kNotLookedFor) service_ = LookForService();
  if (service_ != Service::kThere) return;
  const std::string summary(title);
  // A service that reads markup would take "Come & Play" for a broken entity.
  std::string body(text);
  if (markup_) {
    // GLib returns a new string, which is copied into body before it is freed. Only the body is
    // escaped, as "body-markup" speaks of the body alone.
    char* escaped = g_markup_escape_text(body.data(), static_cast<gssize>(body.size()));
    body = escaped;
    g_free(escaped);
  }
  NotifyNotification* notification = notify_notification_new(
      summary.c_str(), body.c_str(), icon_.empty() ? nullptr : icon_.c_str());
  GError* raw = nullptr;
  const bool shown = notify_notification_show(notification, &raw);
  // Takes over the error, if any, so it is freed on return, after its message has been logged.
  const ErrorPtr error(raw);
  g_object_unref(notification);
  if (!shown)
    DebugLog::Error("the desktop did not show a notification: " +
                    std::string(error ? error->message : "no reason given"));
}

}  // namespace briskal
