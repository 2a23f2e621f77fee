#pragma once

#include <cstdint>

namespace briskal {

// The one shared generator (PCG32). Seedable so that a test, the game and the
// simulator draw the same sequence from the same seed.
class Random {
 public:
  static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

  explicit Random(std::uint64_t seed = 0x853c49e6748fea9bULL) noexcept { Seed(seed); }

  void Seed(std::uint64_t seed) noexcept {
    state_ = 0;
    Advance();
    state_ += seed;
    Advance();
  }

  // Uniform on [a, b); a when the range is empty.
  [[nodiscard]] std::int32_t R(std::int32_t a, std::int32_t b) noexcept {
    return Bounded(a, b, [this] { return Next32(); });
  }

  // R(a, b) on the raw outputs that `next()` returns, one a draw but for the
  // rare rejection: what a reader of outputs drawn ahead must match.
  template <typename Next>
  [[nodiscard]] static std::int32_t Bounded(std::int32_t a, std::int32_t b,
                                            Next&& next) noexcept(noexcept(next())) {
    if (b <= a) return a;
    const auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    // Lemire's multiply-shift with rejection: unbiased, rarely divides.
    std::uint64_t m = static_cast<std::uint64_t>(next()) * range;
    auto low = static_cast<std::uint32_t>(m);
    if (low < range) {
      const std::uint32_t threshold = (0u - range) % range;
      while (low < threshold) {
        m = static_cast<std::uint64_t>(next()) * range;
        low = static_cast<std::uint32_t>(m);
      }
    }
    return static_cast<std::int32_t>(a + static_cast<std::int64_t>(m >> 32));
  }

  [[nodiscard]] std::uint32_t Next32() noexcept {
    const std::uint64_t old = state_;
    Advance();
    return Output(old);
  }

  // The raw generator, for drawing many outputs at once: the state the next
  // output comes from, and the output of a state.
  [[nodiscard]] std::uint64_t state() const noexcept { return state_; }
  void set_state(std::uint64_t state) noexcept { state_ = state; }
  [[nodiscard]] static constexpr std::uint32_t Output(std::uint64_t old) noexcept {
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
  }

 private:
  void Advance() noexcept { state_ = state_ * kMultiplier + kIncrement; }

  std::uint64_t state_ = 0;
};

}  // namespace briskal
