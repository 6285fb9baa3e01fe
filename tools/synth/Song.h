#pragma once
// Places written parts on a Track by tempo: each step is an eighth note unless the song says otherwise.
#include <functional>
#include <string>
#include <vector>

#include "Score.h"
#include "Track.h"

namespace synth {

using Voice = std::function<Buffer(double hz, double seconds)>;

struct Song {
    double bpm = 120;
    int stepsPerBeat = 2;
    int stepsPerBar = 8;
    int bars = 8;

    double StepSeconds() const { return 60.0 / bpm / stepsPerBeat; }
    int Steps() const { return stepsPerBar * bars; }
    int SampleAt(double step) const { return Samples(step * StepSeconds()); }
    int Length() const { return SampleAt(Steps()); }

    // A written line played on `voice`; the line must be exactly as long as the song (checked).
    void Line(Track& track, const std::string& line, const Voice& voice, double gain, int transpose = 0) const;
    // One chord per bar on `voice`, each held for the bar.
    void Chords(Track& track, const std::vector<std::string>& chords, int octave, const Voice& voice, double gain) const;
    // For each bar, the chord's notes at the steps of `pattern` (indexes into root, third, fifth, root
    // an octave up; -1 is a rest), each `steps` long.
    void Arpeggio(Track& track, const std::vector<std::string>& chords, int octave, const std::vector<int>& pattern,
                  int steps, const Voice& voice, double gain) const;
    // A one-bar drum pattern repeated: any character but '.' strikes `drum` at that step.
    void Drums(Track& track, const std::string& pattern, const std::function<Buffer(int hit)>& drum, double gain) const;
};

}  // namespace synth
