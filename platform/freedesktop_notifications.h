#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/local_notifications.h"

namespace briskal {

// Shows notifications through the desktop's notification service (the
// freedesktop one, over libnotify), when the session bus has one. Without a
// session bus or a service on it nothing is shown, and no bus is started.
// The first notification looks for the service; the answer holds for the run.
class FreedesktopNotifications final : public NotificationDisplay {
 public:
  // `icon` is a picture file, or empty for the service's own.
  FreedesktopNotifications(std::string applicationName, std::filesystem::path icon);
  ~FreedesktopNotifications() override;
  FreedesktopNotifications(const FreedesktopNotifications&) = delete;
  FreedesktopNotifications& operator=(const FreedesktopNotifications&) = delete;

  void Show(std::string_view title, std::string_view text) override;

 private:
  enum class Service { kNotLookedFor, kThere, kAbsent };

  [[nodiscard]] Service LookForService();

  std::string applicationName_;
  std::string icon_;
  Service service_ = Service::kNotLookedFor;
  bool markup_ = false;  // the service reads the body as markup
};

}  // namespace briskal
