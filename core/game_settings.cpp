/*
 * Builds the one GameSettings value the application starts from, mixing literals with the key
 * material from DefaultPrefsKeyMaterial and the address in kCrossUrl. It returns the struct by
 * value and keeps no shared state, so a caller may change its copy freely.
 */
#include "core/game_settings.h"

#include <chrono>

#include "core/cross_url.h"
#include "persistence/prefs_key_material.h"

namespace briskal {

// The ids are this build's own placeholders in each network's form; a release
// build puts the publisher's real ones here.
GameSettings DefaultGameSettings() {
  using namespace std::chrono_literals;
  GameSettings settings;
  settings.prefsKeys = DefaultPrefsKeyMaterial();
  settings.appId = "com.briskal.slots";
  settings.appleId = "1000000001";
  settings.crossUrl = kCrossUrl;
  // The text answer may take 15 seconds and 4096 bytes, while the picture below gets 60 seconds
  // and 4 MiB.
  settings.bannerInfoLimits = {.connect = 10s, .total = 15s, .maxBytes = 4 * 1024};
  settings.bannerImageLimits = {.connect = 10s, .total = 60s, .maxBytes = 4 * 1024 * 1024};
  settings.publisherNameAndroid = "Briskal";
  settings.developerNameIos = "briskal";
  settings.bannerAdUnitId = "ca-app-pub-0000000000000000/0000000001";
  settings.interstitialAdUnitId = "ca-app-pub-0000000000000000/0000000002";
  settings.androidGameId = "1000001";
  settings.iOSGameId = "1000002";
  settings.videoTestMode = false;
  // Designated initializers must follow the declaration order of GPGSIds, so a reordered field
  // there has to move here too.
  settings.gameServiceIds = GPGSIds{
      .achievement_super_triple = "CgkIbriskal0EAIQAQ",
      .achievement_briskal = "CgkIbriskal0EAIQAg",
      .achievement_triple_red_7 = "CgkIbriskal0EAIQAw",
      .achievement_triple_purple_7 = "CgkIbriskal0EAIQBA",
      .achievement_triple_7 = "CgkIbriskal0EAIQBQ",
      .achievement_triple_3bar = "CgkIbriskal0EAIQBg",
      .achievement_triple_2bar = "CgkIbriskal0EAIQBw",
      .achievement_triple_1bar = "CgkIbriskal0EAIQCA",
      .leaderboard_total_wins = "CgkIbriskal0EAIQCQ",
  };
  return settings;
}

}  // namespace briskal
