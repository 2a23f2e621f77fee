#include "platform/local_notifications.h"

#include <chrono>

namespace briskal {

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  channels_.insert_or_assign(channel.id, channel);
}

NotificationStatus LocalNotifications::CheckStatus(std::int32_t id) const {
  const auto it = scheduled_.find(id);
  if (it == scheduled_.end()) return NotificationStatus::kUnknown;
  const auto now = std::chrono::floor<std::chrono::seconds>(clock_->LocalNow());
  return it->second.fireTime <= now ? NotificationStatus::kDelivered
                                    : NotificationStatus::kScheduled;
}

void LocalNotifications::Cancel(std::int32_t id) {
  scheduled_.erase(id);
}

void LocalNotifications::Update(const Notification& notification, std::int32_t id,
                                std::string_view channelId) {
  Schedule(notification, id, channelId);
}

void LocalNotifications::Send(const Notification& notification, std::string_view channelId,
                              std::int32_t id) {
  Schedule(notification, id, channelId);
}

void LocalNotifications::Schedule(const Notification& notification, std::int32_t id,
                                  std::string_view channelId) {
  // As on a phone, a channel nobody registered swallows what is sent on it.
  if (!channels_.contains(channelId)) return;
  scheduled_.insert_or_assign(id, notification);
}

}  // namespace briskal
