#include "reels/reel.h"

#include <algorithm>
#include <string>

#include "engine/debug_log.h"
#include "engine/game_object.h"
#include "engine/geometry.h"
#include "engine/scene.h"
#include "reels/item.h"

namespace briskal {
namespace {

// The list entry that stands on the payline while the reel runs or stands after a stop.
constexpr std::int32_t kPaylineEntry = 2;

constexpr Color kCellColor{1, 1, 1, 1};

// Cells over which a braking reel slows toward the approach speed.
constexpr std::int32_t kApproachCells = 2;
// A hurried strip skips only this fast, where one symbol more or less passing is a blur.
constexpr float kSkipSpeed = Reel::TOP_SPEED / 2;

[[nodiscard]] float Row(std::int32_t row) {
  return static_cast<float>(row) * Reel::ITEM_HEIGHT;
}

// Float rounding of the positions leaves a cell a hair short of a target it reaches
// in this step by rights (six steps of 13.3333335 make 80.000001). Arriving within
// this margin keeps one cell per ITEM_TIME at top speed and a nudge of 0.3 seconds,
// instead of a seventh step of a thousandth of a unit.
constexpr float kArrival = 0.01f;

[[nodiscard]] Vec3 MoveCell(Vec3 current, Vec3 target, float maxDelta) {
  if (maxDelta >= 0 && (target - current).Length() <= maxDelta + kArrival) return target;
  return StepToward(current, target, maxDelta);
}

}  // namespace

void Reel::InitReel(std::int32_t i, std::span<const std::int32_t> reel, std::int32_t shift) {
  // A second build replaces the first rather than leave its cells on screen.
  for (Item* item : _items) scene().Destroy(item->gameObject());
  _index = i;
  _adjust = 0;
  _items.clear();
  const auto n = static_cast<std::int32_t>(reel.size());
  _items.reserve(reel.size());
  for (std::int32_t k = 0; k < n; ++k) {
    const std::int32_t p = ((shift - 1 + k) % n + n) % n;
    const std::int32_t symbol = reel[static_cast<std::size_t>(p)];
    GameObject& cell = makePicture_(gameObject().name() + "_" + std::to_string(p),
                                    "Images/item_" + std::to_string(symbol), kCellColor);
    cell.localScale = {Item::REST_SCALE, Item::REST_SCALE, Item::REST_SCALE};
    cell.localPosition = {0, Row(k - 1), 0};
    cell.SetParent(&gameObject());
    cell.SetInterpolated(true);
    Item& item = cell.AddComponent<Item>(makePicture_);
    item.SetIndex(p);
    item.SetType(symbol);
    _items.push_back(&item);
  }
  isSpinning = false;
  isAdjusting = false;
  DebugLog::Message("Items: " + std::to_string(n));
}

void Reel::SetCallback(BrokeAction reelBroke, ReelAction reelStopped, ReelAction reelAdjusted) {
  OnReelBroke = std::move(reelBroke);
  OnReelStopped = std::move(reelStopped);
  OnReelAdjusted = std::move(reelAdjusted);
}

void Reel::SpinReel(float delay) {
  _stop = -1;
  hurryLead_ = 0;
  skipped_ = false;
  pendingBrake_.reset();
  pendingStart_ = StartRoutine(StartReel(delay));
}

void Reel::StopReel(float delay, std::int32_t index) {
  if (hurryLead_ > 0) {
    Brake(index);
    return;
  }
  pendingBrake_ = PendingBrake{StartRoutine(BreakReel(delay, index)), index};
}

void Reel::Hurry(std::int32_t lead) {
  if (hurryLead_ > 0 || lead < 1 || (!isSpinning && !pendingStart_)) return;
  hurryLead_ = lead;
  // Already slowing onto its stop: nothing is left to hurry.
  skipped_ = _stop >= 0 && CellsToStop() <= kApproachCells;
  if (pendingStart_) {
    StopRoutine(*pendingStart_);
    Start();
  }
  if (pendingBrake_) {
    const std::int32_t index = pendingBrake_->index;
    StopRoutine(pendingBrake_->routine);
    Brake(index);
  }
}

void Reel::RunEffect(std::int32_t adjust) {
  if (isSpinning || isAdjusting) return;
  if (Item* item = Entry(adjust - _adjust + kPaylineEntry)) item->RunEffect();
}

void Reel::StopEffect(std::int32_t adjust) {
  if (Item* item = Entry(adjust - _adjust + kPaylineEntry)) item->StopEffect();
}

void Reel::StartAdjust(std::int32_t adjust) {
  if (isSpinning) return;
  _adjust = adjust;
  isAdjusting = true;
}

Routine Reel::StartReel(float delay) {
  co_await Wait(delay);
  Start();
}

void Reel::Start() {
  pendingStart_.reset();
  StopEffect(0);
  isSpinning = true;
  speed = START_SPEED;
}

Routine Reel::BreakReel(float delay, std::int32_t index) {
  co_await Wait(delay);
  Brake(index);
}

void Reel::Brake(std::int32_t index) {
  pendingBrake_.reset();
  _stop = index;
  // Counted from list entry 2, exactly as the fixed step counts down to the
  // stop, so the report is the number of cells that pass before it, whether
  // or not a nudge of the last spin still shifts the entries.
  const std::int32_t gap = CellsToStop();
  if (OnReelBroke) OnReelBroke(gap, _index);
}

void Reel::OnFixedUpdate() {
  const float dt = time().fixedDeltaTime;
  if (isSpinning)
    Run(dt);
  else if (isAdjusting)
    Nudge(dt);
}

void Reel::SkipAhead(std::int32_t cells) {
  const auto n = static_cast<std::int32_t>(_items.size());
  cells = (cells % n + n) % n;
  if (cells == 0) return;
  std::vector<float> rows;
  rows.reserve(_items.size());
  for (const Item* item : _items) rows.push_back(item->gameObject().localPosition.y);
  std::rotate(_items.begin(), _items.begin() + cells, _items.end());
  // A jump, drawn at once rather than swept across between the steps.
  for (std::size_t k = 0; k < _items.size(); ++k) {
    GameObject& cell = _items[k]->gameObject();
    cell.Teleport({cell.localPosition.x, rows[k], 0});
  }
}

void Reel::Run(float dt) {
  // A hurried reel runs up to speed before it heeds its stop, then skips to it.
  if (hurryLead_ > 0 && !skipped_ && _stop >= 0 && speed >= kSkipSpeed) {
    SkipAhead(CellsToStop() - hurryLead_);
    skipped_ = true;
  }
  const bool braking = _stop >= 0 && (hurryLead_ == 0 || skipped_);
  const std::int32_t remaining = braking ? CellsToStop() : static_cast<std::int32_t>(_items.size());
  if (braking && remaining == 0) {
    for (std::size_t k = 0; k < _items.size(); ++k) {
      Vec3& position = _items[k]->gameObject().localPosition;
      position = {position.x, Row(static_cast<std::int32_t>(k) - kPaylineEntry), 0};
    }
    isSpinning = false;
    _stop = -1;
    _adjust = 0;
    if (OnReelStopped) OnReelStopped(_index);
    return;
  }
  // The last two cells before the stop slow toward the approach speed.
  const float targetSpeed = braking && remaining <= kApproachCells ? APPROACH_SPEED : TOP_SPEED;
  speed = StepToward(speed, targetSpeed, ACCELERATION * dt);

  // Every target lies one row below the cell's resting place, so all cells run
  // down together and reach their targets in the same step.
  for (std::size_t k = 0; k < _items.size(); ++k) {
    Vec3& position = _items[k]->gameObject().localPosition;
    position =
        MoveCell(position, {position.x, Row(static_cast<std::int32_t>(k) - 3), 0}, speed * dt);
  }
  if (_items.empty() || _items.front()->gameObject().localPosition.y > Row(-3)) return;
  // The bottom cell goes to the top; every list index, and with it every target, moves by one.
  Item* bottom = _items.front();
  const float topY = _items.back()->gameObject().localPosition.y;
  _items.erase(_items.begin());
  _items.push_back(bottom);
  GameObject& cell = bottom->gameObject();
  cell.Teleport({cell.localPosition.x, topY + ITEM_HEIGHT, 0});
}

void Reel::Nudge(float dt) {
  for (std::size_t k = 0; k < _items.size(); ++k) {
    Vec3& position = _items[k]->gameObject().localPosition;
    position = MoveCell(
        position, {position.x, Row(static_cast<std::int32_t>(k) + _adjust - kPaylineEntry), 0},
        NUDGE_SPEED * dt);
  }
  if (!_items.empty() &&
      _items.front()->gameObject().localPosition.y != Row(_adjust - kPaylineEntry))
    return;
  isAdjusting = false;
  if (OnReelAdjusted) OnReelAdjusted(_index);
}

Item* Reel::Entry(std::int32_t entry) const noexcept {
  if (entry < 0 || entry >= static_cast<std::int32_t>(_items.size())) return nullptr;
  return _items[static_cast<std::size_t>(entry)];
}

std::int32_t Reel::CellsToStop() const noexcept {
  // Too short a strip to run: it stands on whatever it shows.
  const Item* payline = Entry(kPaylineEntry);
  if (!payline) return 0;
  const auto n = static_cast<std::int32_t>(_items.size());
  return ((_stop - payline->GetIndex()) % n + n) % n;
}

}  // namespace briskal
