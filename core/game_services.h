#pragma once

#include "engine/clock.h"
#include "engine/random.h"
#include "platform/ad_networks.h"
#include "platform/audio.h"
#include "platform/game_service.h"
#include "platform/http_client.h"
#include "platform/key_value_store.h"
#include "platform/link_opener.h"
#include "platform/notifications.h"
#include "platform/resources.h"
#include "platform/runtime_platform.h"
#include "platform/screen.h"
#include "platform/system.h"

namespace briskal {

// The outside world as the game sees it. The application passes the real
// services, a test its doubles; every one must outlive the scene.
struct GameServices {
  KeyValueStore& store;
  Clock& clock;
  Random& random;
  Resources& resources;
  AudioOutput& audio;
  Screen& screen;
  BannerAdNetwork& bannerAds;
  VideoAdNetwork& videoAds;
  GameServiceClient& gameService;
  NotificationService& notifications;
  LinkOpener& links;
  HttpClient& http;
  System& system;
  RuntimePlatform platform = RuntimePlatform::kLinuxPlayer;
};

}  // namespace briskal
