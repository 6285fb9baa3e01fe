/*
 * Renders each note through a voice or drum and adds it to the caller's track. Start times are
 * computed from the absolute step, not by summing durations, so rounding to samples does not build
 * up over the song. The chord lists repeat when shorter than the song, so they must not be empty.
 */
#include "Song.h"

#include <stdexcept>

namespace synth {

void Song::Line(Track& track, const std::string& line, const Voice& voice, double gain, int transpose) const {
    // Without this check the extra notes of a long line would wrap onto the start of a looping
    // track.
    if (StepCount(line) != Steps())
        throw std::invalid_argument("line has " + std::to_string(StepCount(line)) + " steps, the song " + std::to_string(Steps()));
    for (const ScoreNote& n : ParseLine(line))
        track.Add(voice(MidiHz(n.midi + transpose), n.steps * StepSeconds()), SampleAt(n.step), gain);
}

void Song::Chords(Track& track, const std::vector<std::string>& chords, int octave, const Voice& voice, double gain) const {
    for (int bar = 0; bar < bars; ++bar)
        for (int midi : ChordMidi(chords[bar % chords.size()], octave))
            track.Add(voice(MidiHz(midi), stepsPerBar * StepSeconds()), SampleAt(bar * stepsPerBar), gain);
}

void Song::Arpeggio(Track& track, const std::vector<std::string>& chords, int octave, const std::vector<int>& pattern,
                    int steps, const Voice& voice, double gain) const {
    for (int bar = 0; bar < bars; ++bar) {
        std::vector<int> tones = ChordMidi(chords[bar % chords.size()], octave);
        // Drops the seventh of a chord like G7, so index 3 is the upper root for every chord.
        tones.resize(3);
        tones.push_back(tones[0] + 12);
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] < 0) continue;
            // With steps = 4, entry 1 of bar 2 falls on step 2 * 8 + 4 = 20.
            int step = bar * stepsPerBar + static_cast<int>(i) * steps;
            track.Add(voice(MidiHz(tones[pattern[i] % tones.size()]), steps * StepSeconds()), SampleAt(step), gain);
        }
    }
}

void Song::Drums(Track& track, const std::string& pattern, const std::function<Buffer(int hit)>& drum, double gain) const {
    if (static_cast<int>(pattern.size()) != stepsPerBar)
        throw std::invalid_argument("drum pattern \"" + pattern + "\" is not one bar long");
    // Not reset at the bar, so a drum can vary every strike.
    int hit = 0;
    for (int bar = 0; bar < bars; ++bar)
        for (int i = 0; i < stepsPerBar; ++i)
            if (pattern[i] != '.') track.Add(drum(hit++), SampleAt(bar * stepsPerBar + i), gain);
}

}  // namespace synth
