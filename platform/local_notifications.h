#pragma once

#include <map>
#include <string>

#include "engine/clock.h"
#include "platform/notifications.h"

namespace briskal {

// The desktop keeps notifications for the run: nothing is shown, but a
// notification whose time has come reads as delivered.
class LocalNotifications final : public NotificationService {
 public:
  explicit LocalNotifications(const Clock& clock) noexcept : clock_(&clock) {}

  void RegisterChannel(const NotificationChannel& channel) override;
  [[nodiscard]] NotificationStatus CheckStatus(std::int32_t id) const override;
  void Cancel(std::int32_t id) override;
  void Update(const Notification& notification, std::int32_t id,
              std::string_view channelId) override;
  void Send(const Notification& notification, std::string_view channelId, std::int32_t id) override;

 private:
  void Schedule(const Notification& notification, std::int32_t id, std::string_view channelId);

  const Clock* clock_;
  std::map<std::string, NotificationChannel, std::less<>> channels_;
  std::map<std::int32_t, Notification> scheduled_;
};

}  // namespace briskal
