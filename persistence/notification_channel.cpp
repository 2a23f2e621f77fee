/*
 * Fills in the reminder channel, with badge, lights, vibration and the do-not-disturb bypass all
 * off, and registers it under the same id that SendNotification passes along with its
 * notifications.
 */
#include "persistence/notification_channel.h"

#include "core/game.h"

namespace briskal {

NotificationChannel DefaultNotificationChannel() {
  NotificationChannel channel;
  channel.id = kDefaultChannelId;
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = Importance::kDefault;
  channel.canShowBadge = false;
  channel.enableLights = false;
  channel.enableVibration = false;
  channel.canBypassDnd = false;
  channel.lockScreenVisibility = LockScreenVisibility::kPrivate;
  return channel;
}

void Game::RegisterNotificationChannel() {
  services.notifications.RegisterChannel(DefaultNotificationChannel());
}

}  // namespace briskal
