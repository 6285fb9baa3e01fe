/*
 * Builds each piece as a Track by placing synthesised notes in time. In the four loops a Song sets
 * tempo and length, and the tune goes on a track of its own so that its echo leaves the backing
 * dry before both meet in the master. Gains only set the balance between parts, since Normalise
 * comes last and scales the whole mix. The jingle is a one-shot timed in seconds and needs no
 * Song.
 */
#include "Music.h"

#include <memory>

#include "Instruments.h"
#include "Song.h"

namespace synth {
namespace {

// Music sits well under the effects: its peak is a little under half of theirs.
constexpr double kMusicPeak = 0.3;

Voice LeadVoice() { return [](double hz, double s) { return Lead(hz, s * 0.9); }; }
// Ignores the written length: each note is asked to ring 0.6 s, even over the notes after it.
Voice MarimbaVoice() { return [](double hz, double) { return Marimba(hz, 0.6); }; }
Voice BellVoice(double ring, double brightness = 1.0) {
    return [ring, brightness](double hz, double) { return Bell(hz, ring, brightness); };
}
// The counter sits behind a shared_ptr because the lambda's captures are const and a Voice may be
// copied; copies go on with the same count. The first pluck gets seed 8, the next 9, and a new
// PluckVoice starts over, so the seeds repeat from one render to the next.
Voice PluckVoice(double ring) {
    auto seed = std::make_shared<uint32_t>(7);
    return [ring, seed](double hz, double) { return Pluck(hz, ring, ++*seed); };
}
Voice BassVoice() { return [](double hz, double s) { return Bass(hz, s * 0.85); }; }
Voice PadVoice() { return [](double hz, double s) { return Pad({hz}, s); }; }

}  // namespace

// Bright and bouncy: the pond at its busiest.
Track GameMusicA() {
    // A step is 60 / 124 / 2 = 0.242 s, so the 64 steps last about 15.5 s.
    Song song{124, 2, 8, 8};
    Track master = Track::Loop(song.Length());
    const std::vector<std::string> chords = {"C", "G", "Am", "F", "C", "G", "F", "G"};

    Track melody = Track::Loop(song.Length());
    // Each literal holds four bars of eight tokens, 64 in all, or Line throws. The bar line
    // closing the first also keeps its last token apart from the next literal's first.
    song.Line(melody,
              "E5 . G5 . C6 . G5 . | D5 . G5 . B5 . A5 G5 | C6 . B5 A5 E5 . A5 . | F5 . A5 . C6 . A5 . |"
              "G5 . E5 . G5 . C6 . | B5 . D6 . B5 . G5 . | A5 . C6 . A5 F5 A5 . | G5 . . . D5 - G4 -",
              LeadVoice(), 0.45);
    // Three steps, about 0.73 s, so the repeats land on the step grid.
    melody.Echo(song.StepSeconds() * 3, 0.3, 0.35);
    master.Add(melody.Samples(), 0);

    song.Arpeggio(master, chords, 4, {-1, 0, -1, 1, -1, 2, -1, 1}, 1, MarimbaVoice(), 0.22);
    song.Arpeggio(master, chords, 2, {0, -1, 3, 0, 2, -1, 3, -1}, 1, BassVoice(), 0.42);
    song.Drums(master, "k...k...", [](int) { return Kick(); }, 0.55);
    // The hit number runs on through the song: 16 claps take seeds 100 to 115 and 32 hats 300 to
    // 331, so no two strikes share one.
    song.Drums(master, "..s...s.", [](int hit) { return Clap(100 + hit); }, 0.16);
    song.Drums(master, ".h.h.h.h", [](int hit) { return Hat(300 + hit); }, 0.12);
    master.Normalise(kMusicPeak);
    return master;
}

// Quicker, in F, with a wooden tune: the other face of the same game.
Track GameMusicB() {
    Song song{136, 2, 8, 8};
    Track master = Track::Loop(song.Length());
    const std::vector<std::string> chords = {"F", "Dm", "Bb", "C", "F", "Dm", "Bb", "C"};
    const std::string tune =
        "A5 C6 A5 F5 . . C5 F5 | A5 . F5 . D5 . F5 A5 | D6 . C6 Bb5 . F5 Bb5 . | C6 . . G5 E5 . G5 . |"
        "F5 A5 C6 . A5 . F5 . | D5 F5 A5 . D6 . A5 . | Bb5 . A5 . G5 . F5 . | E5 . G5 . C6 . . -";

    Track melody = Track::Loop(song.Length());
    song.Line(melody, tune, MarimbaVoice(), 0.5);
    // Doubles the tune 12 semitones up, quietly; being on the melody track, it is echoed too.
    song.Line(melody, tune, BellVoice(0.5, 0.5), 0.12, 12);
    melody.Echo(song.StepSeconds() * 2, 0.25, 0.3);
    master.Add(melody.Samples(), 0);

    song.Chords(master, chords, 4, PadVoice(), 0.16);
    song.Arpeggio(master, chords, 2, {0, 0, 3, 0, 0, 0, 3, 2}, 1, BassVoice(), 0.36);
    song.Drums(master, "k.k.k.k.", [](int) { return Kick(); }, 0.5);
    song.Drums(master, "..s...s.", [](int hit) { return Clap(500 + hit); }, 0.14);
    song.Drums(master, ".h.h.hhh", [](int hit) { return Hat(700 + hit, 0.04); }, 0.1);
    master.Normalise(kMusicPeak);
    return master;
}

// Calm: plucked arpeggios under a slow bell tune.
Track HomeMusic() {
    Song song{92, 2, 8, 8};
    Track master = Track::Loop(song.Length());
    const std::vector<std::string> chords = {"G", "Em", "C", "D", "G", "Em", "C", "D"};

    Track melody = Track::Loop(song.Length());
    // The last A5 starts four steps (1.3 s) before the end, so a 1.6 s ring wraps into the opening
    // bar.
    song.Line(melody,
              "B5 . . . D6 . . . | B5 . . . G5 . . . | E5 . G5 . C6 . . . | A5 . . . F#5 . . . |"
              "G5 . B5 . D6 . . . | E6 . D6 . B5 . . . | C6 . B5 . G5 . E5 . | F#5 . . . A5 . . .",
              BellVoice(1.6, 0.8), 0.4);
    melody.Echo(song.StepSeconds() * 3, 0.35, 0.4);
    master.Add(melody.Samples(), 0);

    song.Chords(master, chords, 3, PadVoice(), 0.2);
    song.Arpeggio(master, chords, 4, {0, 1, 2, 3, 2, 1, 2, 1}, 1, PluckVoice(0.7), 0.3);
    // Two entries of four steps fill the bar: root on step 0, fifth on step 4.
    song.Arpeggio(master, chords, 2, {0, 2}, 4, BassVoice(), 0.3);
    song.Drums(master, ".x.x.x.x", [](int hit) { return Shaker(900 + hit); }, 0.1);
    master.Normalise(kMusicPeak);
    return master;
}

// A music box over a soft pad, for reading.
Track StoryMusic() {
    Song song{76, 2, 8, 8};
    Track master = Track::Loop(song.Length());
    const std::vector<std::string> chords = {"Am", "F", "C", "G", "Am", "F", "Dm", "E"};

    Track melody = Track::Loop(song.Length());
    song.Line(melody,
              "E5 . A5 . C6 . B5 A5 | C6 . . . A5 . F5 . | G5 . C6 . E6 . D6 C6 | B5 . . . G5 . D5 . |"
              "E5 . A5 . C6 . E6 . | F6 . E6 . C6 . A5 . | D6 . C6 . A5 . F5 . | G#5 . . . B5 . E5 .",
              BellVoice(1.2, 1.3), 0.42);
    melody.Echo(song.StepSeconds() * 2, 0.4, 0.45);
    master.Add(melody.Samples(), 0);

    song.Chords(master, chords, 3, PadVoice(), 0.24);
    song.Arpeggio(master, chords, 2, {0, 2}, 4, BassVoice(), 0.28);
    master.Normalise(kMusicPeak);
    return master;
}

// The combo reward: a run up the chord to a ringing top. Played once, so it ends in silence.
Track RewardJingle() {
    Track jingle = Track::OneShot();
    const double step = 0.085;
    const int run[] = {72, 76, 79, 84, 88, 91};  // C5 E5 G5 C6 E6 G6
    for (int i = 0; i < 6; ++i) {
        jingle.Add(Marimba(MidiHz(run[i]), 0.5), Samples(i * step), 0.5);
        jingle.Add(Bell(MidiHz(run[i] + 12), 0.6, 0.6), Samples(i * step), 0.15);
    }
    const double top = 6 * step + 0.05;
    for (int midi : {84, 88, 91, 96}) jingle.Add(Bell(MidiHz(midi), 2.2, 1.0), Samples(top), 0.3);
    jingle.Add(Lead(MidiHz(84), 0.9), Samples(top), 0.3);
    jingle.Add(Lead(MidiHz(79), 0.9), Samples(top), 0.2);
    for (int i = 0; i < 8; ++i)  // sparkles falling off the top
        jingle.Add(Bell(MidiHz(96 + (i % 3) * 4), 0.4, 1.2), Samples(top + 0.12 + i * 0.09), 0.08);
    jingle.Add(Bass(MidiHz(48), 1.0), Samples(top), 0.35);
    // The echo lengthens the clip by about 0.92 s, so the fade must come after it to fall on the
    // real end. Normalise is last because the echo can raise the peak.
    jingle.Echo(0.16, 0.3, 0.3);
    jingle.FadeEnds(0.002, 0.3);
    jingle.Normalise(0.4);
    return jingle;
}

}  // namespace synth
