#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "reels/picture_maker.h"

namespace briskal {

class Image;

// Sits on a reel cover and flashes a picture over it once after a big win:
// faint, full at the middle of the flash, faint again, then removed.
class Effect : public Component {
 public:
  explicit Effect(PictureMaker makePicture) : makePicture_(std::move(makePicture)) {}

  // Starts a flash of the picture at `file`. A flash already running is not
  // ended: its picture stays on the cover until the next StopEffect.
  void RunEffect(const std::string& file);
  // Ends the flash at once and removes every flash picture from the cover.
  void StopEffect();

  Image* cover = nullptr;  // the picture of the current flash
  float timer = 0;         // seconds since the flash began
  const float duration = 2;
  const std::int32_t times = 1;  // flash lengths before the picture goes
  bool isRunningEffect = false;

 protected:
  void OnUpdate() override;

 private:
  PictureMaker makePicture_;
  // Every flash picture still on the cover, the current one last, by object id.
  std::vector<std::uint64_t> pictures_;
};

}  // namespace briskal
