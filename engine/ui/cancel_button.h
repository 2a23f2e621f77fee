#pragma once

#include "engine/component.h"

namespace briskal {

// Marks the button that closes its window the way the player backs out of it
// (a close cross, a dialog's cancel, an alert's only answer): the one the
// Escape key presses.
class CancelButton final : public Component {};

}  // namespace briskal
