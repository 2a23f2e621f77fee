#pragma once

namespace briskal {

// What the game runs on. Only the iPhone build picks other advertising ids and
// links; every other platform takes the Android ones.
enum class RuntimePlatform { kIPhonePlayer, kAndroid, kLinuxPlayer };

}  // namespace briskal
