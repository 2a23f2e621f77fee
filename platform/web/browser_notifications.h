#pragma once

#include "platform/notifications.h"

namespace briskal {

// A page cannot have the browser show a notification at a later time, when
// it may be closed: the reminders are not scheduled at all. Every id is
// unknown, as on a device where none was ever sent; the service says so once,
// in the debug log.
class BrowserNotifications final : public NotificationService {
 public:
  BrowserNotifications();

  void RegisterChannel(const NotificationChannel&) override {}
  [[nodiscard]] NotificationStatus CheckStatus(std::int32_t) const override {
    return NotificationStatus::kUnknown;
  }
  void Cancel(std::int32_t) override {}
  void Update(const Notification&, std::int32_t, std::string_view) override {}
  void Send(const Notification&, std::string_view, std::int32_t) override {}
};

}  // namespace briskal
