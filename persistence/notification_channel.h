#pragma once

#include <string_view>

#include "platform/notifications.h"

namespace briskal {

// Every reminder the game schedules goes out on this one channel.
inline constexpr std::string_view kDefaultChannelId = "default_channel";

[[nodiscard]] NotificationChannel DefaultNotificationChannel();

}  // namespace briskal
