#pragma once
// A tiny written notation for our tunes, one token per step:
//   "E5"  a note (letter, optional # or b, octave; C4 is middle C)
//   "."   the note before goes on for this step too
//   "-"   silence
//   "|"   a bar line, for the reader only
// Chords are written as names ("C", "Am", "F", "G7", "Dm", "Bb", "Em", "E") with the octave of the root.
#include <string>
#include <vector>

namespace synth {

struct ScoreNote {
    int step = 0;    // first step
    int steps = 1;   // how many steps it lasts
    int midi = 60;
};

// Throws std::invalid_argument naming the bad token.
std::vector<ScoreNote> ParseLine(const std::string& line);
int StepCount(const std::string& line);
int NoteMidi(const std::string& name);
// Root, third, fifth (and seventh) of a chord.
std::vector<int> ChordMidi(const std::string& name, int octave);

}  // namespace synth
