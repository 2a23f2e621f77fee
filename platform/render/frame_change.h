#pragma once

namespace briskal {

// What changed from one frame to the next: nothing, only how opaque some
// things that stayed in place are (a fade, a glow), or anything else.
enum class FrameChange { kNone, kFade, kMotion };

}  // namespace briskal
