/*
 * Shapes raw tones and noise with envelopes and stacks the results. The envelope is made first, as
 * its size sets the number of samples to render.
 */
#include "tools/synth/layers.h"

#include <algorithm>
#include <utility>

#include "tools/synth/envelope.h"

namespace briskal::synth {

Signal Enveloped(Signal tone, const Signal& envelope) {
  tone.resize(envelope.size());
  Multiply(tone, envelope);
  return tone;
}

Signal Struck(Waveform waveform, double hz, double attack, double decay) {
  const Signal envelope = Strike(attack, decay);
  return Enveloped(Tone(waveform, hz, envelope.size()), envelope);
}

Signal NoiseBurst(std::uint64_t seed, FilterType type, double hz, double q, double attack,
                  double decay) {
  const Signal envelope = Strike(attack, decay);
  Signal noise = WhiteNoise(seed, envelope.size());
  // Filtered before shaping, so the filter's own ringing can't blur the attack or outlast the
  // fall.
  Filter(noise, type, hz, q);
  return Enveloped(std::move(noise), envelope);
}

Signal Bell(double hz, std::span<const Partial> partials, double decay) {
  double longest = 0;
  // The longest-ringing partial sets the length; with no partials the result is empty.
  for (const Partial& p : partials) longest = std::max(longest, decay * p.ring);
  Signal out(SamplesFor(longest));
  for (const Partial& p : partials) {
    MixInto(out, Struck(Waveform::kSine, hz * p.ratio, 0.001, decay * p.ring), 0, p.gain);
  }
  return out;
}

}  // namespace briskal::synth
