#pragma once

#include <cstdint>
#include <utility>

#include "engine/component.h"
#include "reels/picture_maker.h"

namespace briskal {

class Image;

// One symbol cell of a reel strip. It pulses once on request: half a second of
// a glowing copy of its symbol fading in and out while the cell swells.
class Item : public Component {
 public:
  static constexpr float REST_SCALE = 0.95f;
  static constexpr float PULSE_TIME = 0.5f;

  explicit Item(PictureMaker makePicture) : makePicture_(std::move(makePicture)) {}

  void SetIndex(std::int32_t i) noexcept { index = i; }
  void SetType(std::int32_t i) noexcept { type = i; }
  [[nodiscard]] std::int32_t GetIndex() const noexcept { return index; }

  // Starts a pulse, restarting one that runs.
  void RunEffect();
  // Ends a running pulse at once; does nothing on an idle cell.
  void StopEffect();

  std::int32_t index = 0;  // the strip position shown
  std::int32_t type = 0;   // the symbol there
  float timerEffect = 0;   // seconds since the pulse began
  bool isRunningEffect = false;
  Image* cover = nullptr;  // the glow picture of the running pulse

 protected:
  void OnUpdate() override;

 private:
  PictureMaker makePicture_;
};

}  // namespace briskal
