/*
 * Turns written tunes and chord names into MIDI numbers, keeping no state between calls. ParseLine
 * and StepCount split a line with the same Tokens, so they agree on its length, and ParseLine
 * hands each token that is not a hold or a rest to NoteMidi. A note that can't be read throws.
 */
#include "Score.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace synth {
namespace {

// Semitones above C; -1 marks a letter that is no note, lower case included.
int PitchClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
        default: return -1;
    }
}

std::vector<std::string> Tokens(std::string line) {
    std::replace(line.begin(), line.end(), '|', ' ');  // bar lines are for the reader
    std::istringstream in(line);
    std::vector<std::string> out;
    std::string token;
    while (in >> token) out.push_back(token);
    return out;
}

}  // namespace

int NoteMidi(const std::string& name) {
    if (name.size() < 2 || PitchClass(name[0]) < 0) throw std::invalid_argument("bad note \"" + name + "\"");
    int pc = PitchClass(name[0]);
    size_t i = 1;
    if (name[i] == '#') ++pc, ++i;
    else if (name[i] == 'b') --pc, ++i;
    // Exactly one octave digit must remain. The length test comes first, so "C#" is refused before
    // name[i] is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') throw std::invalid_argument("bad note \"" + name + "\"");
    // "F#5" gives 12 * 6 + 6 = 78; "Cb4" has pc -1 and gives 59.
    return 12 * (name[i] - '0' + 1) + pc;
}

int StepCount(const std::string& line) { return static_cast<int>(Tokens(line).size()); }

std::vector<ScoreNote> ParseLine(const std::string& line) {
    std::vector<ScoreNote> notes;
    // Guards notes.back(): a "." before the first note or after "-" just stays silent.
    bool holding = false;
    int step = 0;
    for (const std::string& token : Tokens(line)) {
        if (token == ".") {
            if (holding) ++notes.back().steps;
        } else if (token == "-") {
            holding = false;
        } else {
            notes.push_back({step, 1, NoteMidi(token)});
            holding = true;
        }
        ++step;
    }
    return notes;
}

std::vector<int> ChordMidi(const std::string& name, int octave) {
    if (name.empty() || PitchClass(name[0]) < 0) throw std::invalid_argument("bad chord \"" + name + "\"");
    // "Bb" at octave 2 starts from 36 + 11 = 47, and the flat makes it 46.
    int root = 12 * (octave + 1) + PitchClass(name[0]);
    size_t i = 1;
    if (i < name.size() && name[i] == 'b') --root, ++i;
    else if (i < name.size() && name[i] == '#') ++root, ++i;
    bool minor = i < name.size() && name[i] == 'm';
    if (minor) ++i;
    bool seventh = i < name.size() && name[i] == '7';
    std::vector<int> notes = {root, root + (minor ? 3 : 4), root + 7};
    if (seventh) notes.push_back(root + 10);
    return notes;
}

}  // namespace synth
