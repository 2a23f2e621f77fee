#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"
#include "reels/picture_maker.h"

namespace briskal {

class Item;

// One reel strip in its window. Its cells stand ITEM_HEIGHT apart with the
// payline at y = 0 and run downward in the fixed step; the cell that leaves
// the bottom moves to the top. The spin cycle says when to start, when to
// brake and where to stop; the reel reports back through three actions.
class Reel : public Component {
 public:
  static constexpr float ITEM_HEIGHT = 80.0f;
  static constexpr float ITEM_TIME = 0.03f;  // seconds per cell at top speed

  static constexpr float TOP_SPEED = ITEM_HEIGHT / ITEM_TIME;
  static constexpr float ACCELERATION = 2 * ITEM_HEIGHT / ITEM_TIME;
  static constexpr float APPROACH_SPEED = 2 * ITEM_HEIGHT;
  static constexpr float NUDGE_SPEED = ITEM_HEIGHT / 0.3f;
  static constexpr float START_SPEED = -600.0f;  // the kick upward before the run

  using BrokeAction = std::function<void(std::int32_t gap, std::int32_t reel)>;
  using ReelAction = std::function<void(std::int32_t reel)>;

  // Cell pictures come from `makePicture`; each cell gets it for its glow.
  explicit Reel(PictureMaker makePicture) : makePicture_(std::move(makePicture)) {}

  // Builds one cell per strip position with `shift` on the payline.
  void InitReel(std::int32_t i, std::span<const std::int32_t> reel, std::int32_t shift);
  void SetCallback(BrokeAction reelBroke, ReelAction reelStopped, ReelAction reelAdjusted);
  // Clears the stop at once and starts the run after `delay` seconds.
  void SpinReel(float delay);
  // After `delay` seconds sets strip position `index` as the stop and reports the brake.
  void StopReel(float delay, std::int32_t index);
  // Pulses the cell of row `adjust` (0 = payline) of a standing reel.
  void RunEffect(std::int32_t adjust);
  void StopEffect(std::int32_t adjust);
  // Nudges a standing reel up by `adjust` cells.
  void StartAdjust(std::int32_t adjust);
  // Stops the run as soon as it can, on the stop it is given: a start or a
  // brake still waiting happens now, a later brake at once, and once the
  // strip runs fast it skips ahead, in a blur, so that `lead` cells remain
  // before the stop. A reel that is already slowing onto its stop just
  // stops. Only a running reel, or one about to start, takes it.
  void Hurry(std::int32_t lead);

  [[nodiscard]] std::int32_t index() const noexcept { return _index; }
  [[nodiscard]] std::int32_t stop() const noexcept { return _stop; }
  [[nodiscard]] std::int32_t adjust() const noexcept { return _adjust; }
  // The cells in display order from the bottom up.
  [[nodiscard]] const std::vector<Item*>& items() const noexcept { return _items; }

  bool isSpinning = false;
  bool isAdjusting = false;
  float speed = 0;  // units per second; positive moves the cells down

  BrokeAction OnReelBroke;
  ReelAction OnReelStopped;
  ReelAction OnReelAdjusted;

 protected:
  void OnFixedUpdate() override;

 private:
  Routine StartReel(float delay);
  Routine BreakReel(float delay, std::int32_t index);
  void Start();
  void Brake(std::int32_t index);
  // Turns the strip by `cells` at once, every cell keeping its place on screen.
  void SkipAhead(std::int32_t cells);
  void Run(float dt);
  void Nudge(float dt);
  // The cell of list entry `entry`, or null outside the list.
  [[nodiscard]] Item* Entry(std::int32_t entry) const noexcept;
  // Cells still to reach the payline before `_stop` stands on it.
  [[nodiscard]] std::int32_t CellsToStop() const noexcept;

  PictureMaker makePicture_;
  std::int32_t _index = 0;
  std::int32_t _stop = -1;
  std::int32_t _adjust = 0;
  std::vector<Item*> _items;

  // The routines of a start and a brake that still wait, so a hurry can cut them short.
  std::optional<RoutineId> pendingStart_;
  struct PendingBrake {
    RoutineId routine;
    std::int32_t index;
  };
  std::optional<PendingBrake> pendingBrake_;
  std::int32_t hurryLead_ = 0;  // cells left after the skip; 0 while not hurried
  bool skipped_ = false;        // this run's skip is behind it
};

}  // namespace briskal
