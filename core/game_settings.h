#pragma once

#include <string>

#include "persistence/security_player_prefs.h"
#include "platform/http_client.h"
#include "services/gpgs_ids.h"

namespace briskal {

// Everything that names the publisher's accounts and servers. Built into the
// application; a test passes its own.
struct GameSettings {
  PrefsKeyMaterial prefsKeys;
  std::string appId;                 // store application id, reverse-domain form
  std::string appleId;               // numeric iOS store id, 10 digits
  std::string crossUrl;              // base address of the cross-promotion server; empty: none
  HttpLimits bannerInfoLimits;       // the cross-promotion answer, a line of text
  HttpLimits bannerImageLimits;      // the banner picture
  std::string publisherNameAndroid;  // the maker's name in the Android store search
  std::string developerNameIos;      // the maker's path in the iOS store
  std::string bannerAdUnitId;        // banner and interstitial network, 38 characters each
  std::string interstitialAdUnitId;
  std::string androidGameId;  // video network, 7 digits each
  std::string iOSGameId;
  bool videoTestMode = false;
  GPGSIds gameServiceIds;
};

// The values this build ships with.
[[nodiscard]] GameSettings DefaultGameSettings();

}  // namespace briskal
