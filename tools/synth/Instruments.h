#pragma once
// The voices the music and effects are played on. Each returns one note as a finished sound, already
// shaped to start and end in silence.
#include <vector>

#include "Dsp.h"

namespace synth {

// A music-box / glass chime: inharmonic partials that fade fastest at the top.
Buffer Bell(double hz, double seconds, double brightness = 1.0);
// A plucked string (Karplus-Strong): the arpeggios' voice.
Buffer Pluck(double hz, double seconds, uint32_t seed);
// A wooden bar: round and short.
Buffer Marimba(double hz, double seconds);
// A soft square lead with a slow vibrato, held for `seconds`.
Buffer Lead(double hz, double seconds);
// A round bass: triangle with a sine an octave below.
Buffer Bass(double hz, double seconds);
// A warm chord pad: detuned soft saws through a low-pass, slow to rise and fall.
Buffer Pad(const std::vector<double>& hz, double seconds);
// Drums kept soft so they sit under the tune.
Buffer Kick();
Buffer Clap(uint32_t seed);
Buffer Hat(uint32_t seed, double seconds = 0.05);
Buffer Shaker(uint32_t seed);

}  // namespace synth
