#pragma once

#include "persistence/security_player_prefs.h"

namespace briskal {

// Material of the tests alone, so that no test depends on the build's settings.
inline const PrefsKeyMaterial kTestKeyMaterial{
    "g8xj3ukyyyc4oohtxczjxm4ozl9riikdo",
    "6x0nlwvxl8hcrjakjhu7zh5e25ldo2q63",
    {0x1a, 0x96, 0x0b, 0x3e, 0x16, 0xc2, 0x83, 0x0c},
};
inline constexpr const char* kTestSaltHex = "1a960b3e16c2830c";

}  // namespace briskal
