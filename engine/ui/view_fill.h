#pragma once

#include <algorithm>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace briskal {

// Stretches its object over everything the output shows, the margins beside
// the canvas included, and lets its own picture be drawn there: a background
// that fills a window of any shape. Its children stay within the canvas.
class ViewFill final : public Component {
 protected:
  void OnStart() override { Fit(); }
  void OnUpdate() override { Fit(); }

 private:
  void Fit() {
    const Camera& camera = scene().camera();
    gameObject().size = {std::max(camera.width(), camera.viewWidth),
                         std::max(camera.height(), camera.viewHeight)};
  }
};

}  // namespace briskal
