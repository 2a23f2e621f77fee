#pragma once

// The real start scene over the shared fixture's doubles, played by its
// Player, with the one thing the spin tests need beyond them: every write to
// the key-value store, in order, by saved key.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game.h"
#include "core/pay_rules.h"
#include "core/reel_timing.h"
#include "core/saved_state.h"
#include "core/spin_decision.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "platform/key_value_store.h"
#include "tests/support/game_fixture.h"
#include "tests/support/player.h"
#include "ui/keyboard.h"

namespace briskal::testing {

// Passes everything to the fixture's store and remembers the names written,
// with "(" and ")" where a group begins and ends.
class WriteRecordingStore final : public KeyValueStore {
 public:
  explicit WriteRecordingStore(KeyValueStore& inner) noexcept : inner_(inner) {}

  [[nodiscard]] std::optional<std::string> Get(std::string_view name) const override {
    return inner_.Get(name);
  }
  void Set(std::string_view name, std::string_view value) override {
    written_.emplace_back(name);
    inner_.Set(name, value);
  }
  void Delete(std::string_view name) override { inner_.Delete(name); }
  void DeleteAll() override { inner_.DeleteAll(); }
  [[nodiscard]] std::vector<std::string> Names() const override { return inner_.Names(); }
  void BeginGroup() override {
    written_.emplace_back("(");
    inner_.BeginGroup();
  }
  void EndGroup() override {
    written_.emplace_back(")");
    inner_.EndGroup();
  }
  [[nodiscard]] Persistence persistence() const override { return inner_.persistence(); }
  void StopPersisting(std::string_view reason) override { inner_.StopPersisting(reason); }

  [[nodiscard]] const std::vector<std::string>& written() const noexcept { return written_; }
  void Clear() noexcept { written_.clear(); }

 private:
  KeyValueStore& inner_;
  std::vector<std::string> written_;
};

// Everything one spin will draw from the shared generator, in order, replayed
// on a copy of it: the decision, the reel loop, the three brakes and, after a
// win, the review chance.
struct SpinDraws {
  bool lucky = false;
  StopPositions stops{};
  ReelWindow window{};
  WinTypes types{};
  PaylineWins marks{};
  std::int32_t win = 0;
  std::int32_t loop = -1;        // drawn only with sound on
  std::int32_t firstBrake = 0;   // cells before the left reel brakes
  std::int32_t middleBrake = 0;  // cells after the left reel's stop reaches the line
  std::int32_t rightBrake = 0;   // the same after the middle reel, suspense included
  bool suspense = false;
  std::int32_t review = -1;  // drawn only after a win
};

// Replays the next spin from the game's present state; `random` ends where the
// game's generator will be once the spin is over.
[[nodiscard]] inline SpinDraws NextSpin(Random& random, const Game& game,
                                        std::int64_t savedSpinCount) {
  SpinDraws d;
  std::int32_t timer = game._luckyTimer;
  d.lucky = DecideLuckySpin(random, savedSpinCount, game._credit - game._bet, game._bet, timer);
  d.stops = ChooseStopPositions(random, StopThreshold(d.lucky));
  d.window = WindowSymbols(REEL_STRIPS, d.stops);
  GetWin(d.window, PAYLINE_ROWS, PAYLINES, game._bet, d.types, d.marks, d.win);
  if (game.isSound) d.loop = ChooseReelLoop(random);
  d.firstBrake = FirstBrakeCells(random);
  d.middleBrake = NextBrakeCells(random, false);
  d.suspense = Suspense(d.window, PAYLINE_ROWS[0]);
  d.rightBrake = NextBrakeCells(random, d.suspense);
  if (d.win >= 1) d.review = random.R(0, 100);
  return d;
}

// A seed for the shared generator under which the game's next spin satisfies
// `wanted`; the search replays the decision from the game's present state.
[[nodiscard]] inline std::optional<std::uint64_t> SeedForNextSpin(
    const Game& game, std::int64_t savedSpinCount,
    const std::function<bool(const SpinDraws&)>& wanted) {
  for (std::uint64_t seed = 1; seed < 20'000'000; ++seed) {
    Random random(seed);
    if (wanted(NextSpin(random, game, savedSpinCount))) return seed;
  }
  return std::nullopt;
}

class SpinRig {
 public:
  explicit SpinRig(FixtureOptions options = {})
      : fixture(options), store(fixture.store()), player(fixture) {
    fixture.Use<KeyValueStore>(store);
  }
  SpinRig(const SpinRig&) = delete;
  SpinRig& operator=(const SpinRig&) = delete;

  Game& Launch() { return fixture.Launch(); }

  void Step(int frames = 1) { fixture.Step(frames); }
  void Run(double seconds) { fixture.Run(seconds); }
  // Steps until `done` holds, at most `seconds`; false when it never did.
  bool RunUntil(const std::function<bool()>& done, double seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Step();
    return done();
  }

  // The player's tap and press, on an object that must be there.
  void Tap(std::string_view name) {
    ASSERT_NE(fixture.Find(name), nullptr) << "no active object named " << name;
    player.Tap(name);
  }
  void Press(std::string_view name) {
    ASSERT_NE(fixture.Find(name), nullptr) << "no active object named " << name;
    player.Press(name);
  }
  void Release() { player.Release(); }
  bool Key(GameKey key) { return player.Key(key); }

  // Makes the next spin draw from a seed for which `wanted` holds.
  void SeedNextSpin(const std::function<bool(const SpinDraws&)>& wanted) {
    const auto seed =
        SeedForNextSpin(game(), fixture.prefs().GetInt(SavedKey::SpinCount, 0), wanted);
    ASSERT_TRUE(seed.has_value()) << "no seed gives the wanted spin";
    fixture.random().Seed(*seed);
  }
  // The next spin's draws; `after` receives the generator as the spin leaves it.
  [[nodiscard]] SpinDraws PredictNextSpin(Random* after = nullptr) {
    Random random = fixture.random();
    SpinDraws d = NextSpin(random, game(), fixture.prefs().GetInt(SavedKey::SpinCount, 0));
    if (after) *after = random;
    return d;
  }

  // The saved keys written since the last Clear, in order, with the groups' brackets.
  [[nodiscard]] std::vector<std::string> KeysWritten() {
    std::vector<std::string> keys;
    for (const std::string& name : store.written()) {
      std::string key = name == "(" || name == ")" ? name : "?";
      for (const std::string_view k : SAVED_KEYS)
        if (fixture.prefs().StoredName(k) == name) key = k;
      keys.push_back(key);
    }
    return keys;
  }

  [[nodiscard]] Game& game() const { return fixture.game(); }
  [[nodiscard]] Scene& scene() const { return fixture.scene(); }
  [[nodiscard]] double now() const { return scene().time().time; }

  GameFixture fixture;
  WriteRecordingStore store;
  Player player;
};

}  // namespace briskal::testing
