// briskal-synth OUTDIR: renders the game's sounds into OUTDIR as WAV files.
#include <iostream>

#include "tools/synth/sound_bank.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: briskal-synth OUTDIR\n";
    return 2;
  }
  return briskal::synth::WriteSoundBank(argv[1], std::cerr) ? 0 : 1;
}
