#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace briskal {

// Levels of the service's own scale.
enum class Importance { kNone = 0, kLow = 2, kDefault = 3, kHigh = 4 };
enum class LockScreenVisibility { kSecret = -1, kPrivate = 0, kPublic = 1 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::kDefault;
  bool canShowBadge = false;
  bool enableLights = false;
  bool enableVibration = false;
  bool canBypassDnd = false;
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::kPrivate;
};

enum class NotificationStyle { kNone, kBigTextStyle };

struct Notification {
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  std::chrono::local_seconds fireTime{};  // the device's local time
  std::int32_t number = 0;
  NotificationStyle style = NotificationStyle::kNone;
};

enum class NotificationStatus { kUnavailable, kUnknown, kScheduled, kDelivered };

// The device's local notification service: notifications addressed by id on
// registered channels. Scheduling under an id already in use replaces it.
class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  [[nodiscard]] virtual NotificationStatus CheckStatus(std::int32_t id) const = 0;
  virtual void Cancel(std::int32_t id) = 0;
  // Replaces the scheduled notification of the id.
  virtual void Update(const Notification& notification, std::int32_t id,
                      std::string_view channelId) = 0;
  virtual void Send(const Notification& notification, std::string_view channelId,
                    std::int32_t id) = 0;
};

}  // namespace briskal
