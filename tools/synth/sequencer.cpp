/*
 * Lays pitches out as timed notes, then renders each through a voice and adds it to a buffer the
 * caller has already sized. Voices receive hertz, since Play converts the note numbers.
 */
#include "tools/synth/sequencer.h"

#include "tools/synth/oscillator.h"

namespace briskal::synth {

std::vector<Note> Arpeggio(std::span<const int> pitches, double start, double step, double length,
                           float velocity) {
  std::vector<Note> notes;
  notes.reserve(pitches.size());
  for (std::size_t i = 0; i < pitches.size(); ++i) {
    notes.push_back({start + step * static_cast<double>(i), length, pitches[i], velocity});
  }
  return notes;
}

void Play(Signal& out, std::span<const Note> notes, const Voice& voice, Edge edge) {
  for (const Note& note : notes) {
    MixInto(out, voice(MidiToHz(note.pitch), note.length), SamplesFor(note.start), note.velocity,
            edge);
  }
}

}  // namespace briskal::synth
