#pragma once

namespace briskal {

// ALSA writes its own complaints to standard error, several lines when there
// is no sound device; this sends them to the debug log instead. Call it before
// SDL opens its audio.
#ifdef BRISKAL_HAVE_ALSA
void SendAlsaMessagesToDebugLog();
#else
inline void SendAlsaMessagesToDebugLog() {}
#endif

}  // namespace briskal
