/*
 * Synthesises the sound effects by layering short sounds on a Track. Render turns a function of
 * time into a Buffer, and the recipes add such buffers, together with notes from the instruments,
 * at chosen start samples and gains. Oscillator, filter and noise state lives in locals that the
 * sample functions capture by reference, which works because Render has finished with the function
 * before it returns. One-shots end in Finish, which fades and then scales them, so the gains
 * inside a recipe set the balance between layers and not the final level. TypingLoop is circular
 * and sets its own level instead.
 */
#include "Effects.h"

#include <functional>

#include "Instruments.h"

namespace synth {
namespace {

// Effects peak well above the music so they read clearly over it.
constexpr double kEffectPeak = 0.6;
constexpr double kQuietPeak = 0.42;  // the frequent small ones: clicks, typing, plops

// Calls sample exactly once per output sample, in rising time from 0. Phase, Svf and Noise advance
// one sample per call, so skipping, repeating or reordering calls would change pitch and timbre.
Buffer Render(double seconds, const std::function<double(double t)>& sample) {
    Buffer out(Samples(seconds), 0.0f);
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<float>(sample(static_cast<double>(i) / kRate));
    return out;
}

// A bubble: a sine whose pitch rises quickly as it forms, then fades.
Buffer Bubble(double fromHz, double toHz, double seconds) {
    Phase phase;
    return Render(seconds, [=, &phase](double t) mutable {
        // The pitch covers most of the way early on: for 380 to 820 Hz it has reached about 804 Hz
        // at the end, as exp(-1 / 0.3) is about 0.036.
        double hz = toHz + (fromHz - toHz) * std::exp(-t / (seconds * 0.3));
        return Sine(phase.Advance(hz)) * Strike(t, 0.003, seconds * 0.35, seconds);
    });
}

// Water noise: filtered noise whose brightness falls as it decays.
Buffer Splash(double seconds, double brightHz, double darkHz, double decay, uint32_t seed) {
    Noise noise(seed);
    Svf filter;
    return Render(seconds, [=, &noise, &filter](double t) mutable {
        // Brightness and level share the same decay constant. With 4500 and 600 Hz the cutoff is
        // near 2035 Hz after one decay time.
        double cutoff = darkHz + (brightHz - darkHz) * std::exp(-t / decay);
        return filter.Process(noise.Next(), cutoff, 0.9).low * Strike(t, 0.004, decay, seconds);
    });
}

// Fading comes before scaling so that the peak is measured on the faded signal and lands on the
// requested value. For one-shots only, since FadeEnds would put a dip in a loop's join. Any Echo
// has to be added before this, so that its repeats are faded and scaled too.
Track Finish(Track track, double peak) {
    track.FadeEnds(0.002, 0.02);
    track.Normalise(peak);
    return track;
}

}  // namespace

Track MergeDuckSound() {
    Track t = Track::OneShot();
    t.Add(Splash(0.45, 4500, 600, 0.09, 11), 0, 0.6);
    t.Add(Bubble(380, 820, 0.16), Samples(0.03), 0.7);
    t.Add(Bell(MidiHz(84), 0.35, 0.5), Samples(0.09), 0.25);  // C6: the "saved!" sparkle
    t.Add(Bell(MidiHz(91), 0.3, 0.5), Samples(0.15), 0.18);
    return Finish(std::move(t), kEffectPeak);
}

Track MergeRingSound() {
    Track t = Track::OneShot();
    Phase phase;
    // The pop is a fast drop from 940 Hz towards 180 Hz, already near 460 Hz after 18 ms. Phase
    // sums the changing frequency; sin(hz * time) would give the wrong pitch during a glide.
    t.Add(Render(0.16, [&phase](double time) {
              double hz = 180 + 760 * std::exp(-time / 0.018);
              return Sine(phase.Advance(hz)) * Strike(time, 0.001, 0.04, 0.16);
          }),
          0, 0.9);
    t.Add(Marimba(MidiHz(79), 0.3), Samples(0.012), 0.45);
    t.Add(Hat(21, 0.02), 0, 0.25);
    return Finish(std::move(t), kEffectPeak);
}

Track GameOverSound() {
    Track t = Track::OneShot();
    const int notes[] = {67, 64, 60};  // G4 E4 C4
    for (int i = 0; i < 3; ++i) {
        double start = i * 0.28;
        double len = i == 2 ? 0.8 : 0.26;
        Phase phase;
        double base = MidiHz(notes[i]);
        // The extra 0.15 s is the release after the hold of len, so the envelope reaches zero just
        // as the buffer ends. The same sum of hold and release sizes the other Adsr layers here.
        t.Add(Render(len + 0.15, [=, &phase](double time) mutable {
                  double bend = i == 2 ? 1.0 - 0.05 * std::min(1.0, time / len) : 1.0;  // the last one sags
                  double x = 0.8 * Triangle(phase.Advance(base * bend)) + 0.2 * std::sin(kTwoPi * base * 2 * time);
                  return x * Adsr(time, 0.01, 0.1, 0.75, len, 0.15);
              }),
              Samples(start), 0.7);
    }
    return Finish(std::move(t), kEffectPeak);
}

Track GetPropSound() {
    Track t = Track::OneShot();
    Phase phase, wobble;
    // The glide falls from 1260 Hz towards 260 Hz while a second Phase sways the pitch by 2
    // percent, seven times a second.
    t.Add(Render(0.9, [&](double time) {
              double hz = 260 + 1000 * std::exp(-time / 0.25);
              double vib = 1 + 0.02 * Sine(wobble.Advance(7));
              return Sine(phase.Advance(hz * vib)) * Strike(time, 0.02, 0.4, 0.9);
          }),
          0, 0.5);
    for (int i = 0; i < 6; ++i)  // a shimmer of falling bells over the glide
        t.Add(Bell(MidiHz(96 - i * 3), 0.35, 1.2), Samples(i * 0.07), 0.16);
    Noise noise(41);
    Svf band;
    // The noise band slides down from 4600 Hz towards 600 Hz alongside the glide, slightly faster
    // than the pitch does.
    t.Add(Render(0.7, [&](double time) {
              double cutoff = 600 + 4000 * std::exp(-time / 0.2);
              return band.Process(noise.Next(), cutoff, 2.0).band * Strike(time, 0.05, 0.25, 0.7);
          }),
          0, 0.4);
    return Finish(std::move(t), kEffectPeak);
}

Track ClickSound() {
    Track t = Track::OneShot();
    t.Add(Render(0.06, [](double time) { return std::sin(kTwoPi * 1800 * time) * Strike(time, 0.0005, 0.008, 0.06); }), 0, 0.8);
    t.Add(Marimba(MidiHz(81), 0.09), 0, 0.4);
    return Finish(std::move(t), kQuietPeak);
}

Track TypingLoop() {
    // Irregular ticks, like keys, each fully gone before the loop comes round.
    const double length = 1.2;
    // The loop's length is fixed at 52920 samples. The last tick starts at 1.05 s and is over by
    // 1.085 s, and the first starts at 10 ms, so the join falls in silence.
    Track t = Track::Loop(Samples(length));
    const double at[] = {0.0, 0.13, 0.24, 0.41, 0.52, 0.66, 0.79, 0.93, 1.04};
    for (int i = 0; i < 9; ++i) {
        // Multiplying by 7 modulo 5 scatters the pitches without a random source: 2200, 2900,
        // 3600, 2550, 3250 Hz, then round again.
        double hz = 2200 + 350 * ((i * 7) % 5);
        Noise noise(60 + i);
        t.Add(Render(0.035, [&noise, hz](double time) {
                  return (0.6 * std::sin(kTwoPi * hz * time) + 0.4 * noise.Next()) * Strike(time, 0.0005, 0.006, 0.035);
              }),
              Samples(at[i] + 0.01), 0.8 + 0.2 * (i % 2));
    }
    // Finish is not used here because its fades are meant for one-shots.
    t.Normalise(0.35);
    return t;
}

Track MessageDoneSound() {
    Track t = Track::OneShot();
    t.Add(Bell(MidiHz(88), 0.5, 0.7), 0, 0.6);          // E6
    t.Add(Bell(MidiHz(83), 0.7, 0.7), Samples(0.11), 0.6);  // B5
    return Finish(std::move(t), kQuietPeak);
}

// variant indexes the table below unchecked, so it must be 0, 1 or 2.
Track RingReadySound(int variant) {
    const double bubbleHz[] = {420, 520, 610};
    Track t = Track::OneShot();
    // The factors make the pitch rise through more than an octave: variant 0 goes from 294 towards
    // 672 Hz.
    t.Add(Bubble(bubbleHz[variant] * 0.7, bubbleHz[variant] * 1.6, 0.14), 0, 0.7);
    t.Add(Splash(0.25, 3000, 500, 0.05, 70 + variant), Samples(0.005), 0.35);
    if (variant == 2) t.Add(Bubble(900, 1500, 0.08), Samples(0.07), 0.3);  // the odd extra drip
    return Finish(std::move(t), kQuietPeak);
}

Track ComboSound() {
    Track t = Track::OneShot();
    const int run[] = {84, 88, 91, 96};  // C6 E6 G6 C7
    for (int i = 0; i < 4; ++i) t.Add(Bell(MidiHz(run[i]), 1.0 - i * 0.1, 1.4), Samples(i * 0.06), 0.35);
    // The chord enters at 0.26 s, after the run's last note at 0.18 s, and sits an octave above
    // the run's first three notes.
    for (int midi : {84, 88, 91}) t.Add(Bell(MidiHz(midi + 12), 0.8, 1.0), Samples(0.26), 0.12);
    t.Echo(0.11, 0.25, 0.3);
    return Finish(std::move(t), kEffectPeak);
}

Track ErrorSound() {
    Track t = Track::OneShot();
    // Oscillators and filter are created afresh for each buzz, so both sound identical. The 170
    // and 177 Hz pair beats about seven times a second, which gives the roughness.
    for (int i = 0; i < 2; ++i) {
        Phase a, b;
        OnePole tone;
        t.Add(Render(0.13, [&](double time) {
                  double x = SoftSquare(a.Advance(170)) + SoftSquare(b.Advance(177));
                  return tone.Low(x, 1200) * Adsr(time, 0.004, 0.03, 0.8, 0.1, 0.03);
              }),
              Samples(i * 0.16), 0.5);
    }
    return Finish(std::move(t), 0.32);  // dense square tones sound loud at a low peak
}

namespace {
// A short brass-like fanfare note: a bright lead with a bell edge on top.
void FanfareNote(Track& t, int midi, double start, double len, double gain) {
    // Lead rings 0.12 s past len, so notes 0.12 s apart with a len of 0.11 overlap slightly
    // instead of leaving gaps.
    t.Add(Lead(MidiHz(midi), len), Samples(start), gain);
    t.Add(Bell(MidiHz(midi + 12), len + 0.3, 0.7), Samples(start), gain * 0.35);
}
}  // namespace

Track LevelSuccessSound() {
    Track t = Track::OneShot();
    FanfareNote(t, 72, 0.0, 0.11, 0.5);   // C5
    FanfareNote(t, 76, 0.12, 0.11, 0.5);  // E5
    FanfareNote(t, 79, 0.24, 0.11, 0.5);  // G5
    FanfareNote(t, 84, 0.36, 0.55, 0.6);  // C6, held
    t.Add(Bass(MidiHz(48), 0.5), Samples(0.36), 0.4);
    t.Echo(0.12, 0.2, 0.25);
    return Finish(std::move(t), kEffectPeak);
}

Track FinalSuccessSound() {
    Track t = Track::OneShot();
    const struct { int midi; double start, len; } notes[] = {
        {67, 0.0, 0.14}, {72, 0.15, 0.14}, {76, 0.30, 0.14}, {79, 0.45, 0.3},
        {76, 0.78, 0.14}, {79, 0.93, 0.14}, {84, 1.08, 0.9}};
    for (const auto& n : notes) FanfareNote(t, n.midi, n.start, n.len, 0.5);
    // The pad, bass and kick start at 1.08 s, together with the held last note. Keep these times
    // equal if the melody moves.
    for (int midi : {60, 64, 67}) t.Add(Pad({MidiHz(midi)}, 1.0), Samples(1.08), 0.35);
    t.Add(Bass(MidiHz(48), 0.9), Samples(1.08), 0.4);
    for (int i = 0; i < 6; ++i) t.Add(Bell(MidiHz(96 + (i % 3) * 3), 0.4, 1.2), Samples(1.15 + i * 0.1), 0.08);
    t.Add(Kick(), Samples(1.08), 0.35);
    t.Echo(0.15, 0.25, 0.25);
    return Finish(std::move(t), kEffectPeak);
}

Track DuckDieSound() {
    Track t = Track::OneShot();
    Phase phase, wobble;
    Svf formant;
    // A saw sinking from 530 Hz towards 150 Hz goes through a resonant band that itself falls from
    // 1200 to 900 Hz, giving the voice-like colour.
    t.Add(Render(0.75, [&](double time) {
              double hz = 150 + 380 * std::exp(-time / 0.25);
              double vib = 1 + 0.06 * Sine(wobble.Advance(11));
              double x = SoftSaw(phase.Advance(hz * vib));
              return formant.Process(x, 900 + 300 * std::exp(-time / 0.2), 3.0).band * Adsr(time, 0.01, 0.2, 0.7, 0.55, 0.2);
          }),
          0, 1.2);
    const double at[] = {0.25, 0.36, 0.44, 0.55, 0.61};
    for (int i = 0; i < 5; ++i) t.Add(Bubble(250 + 60 * i, 500 + 90 * i, 0.1), Samples(at[i]), 0.35);
    t.Add(Splash(0.6, 1800, 300, 0.15, 88), Samples(0.2), 0.3);
    return Finish(std::move(t), kEffectPeak);
}

Track BlastSound() {
    Track t = Track::OneShot();
    Noise noise(99);
    Svf body;
    // The low-pass closes from 5150 Hz towards 150 Hz within a fraction of a second, so a bright
    // crack turns into a long, dull rumble.
    t.Add(Render(1.3, [&](double time) {
              double cutoff = 150 + 5000 * std::exp(-time / 0.08);
              return body.Process(noise.Next(), cutoff, 0.8).low * Strike(time, 0.002, 0.32, 1.3);
          }),
          0, 1.0);
    Phase thump;
    t.Add(Render(0.6, [&](double time) {
              double hz = 38 + 110 * std::exp(-time / 0.05);
              return Sine(thump.Advance(hz)) * Strike(time, 0.002, 0.18, 0.6);
          }),
          0, 0.9);
    t.Add(Splash(1.0, 2500, 400, 0.25, 123), Samples(0.08), 0.35);  // water thrown up and falling back
    return Finish(std::move(t), kEffectPeak);
}

Track BossWarningSound() {
    Track t = Track::OneShot();
    // Two cycles of a low-high horn; a slightly detuned pair makes it sound big.
    for (int cycle = 0; cycle < 2; ++cycle) {
        for (int half = 0; half < 2; ++half) {
            double hz = half == 0 ? MidiHz(57) : MidiHz(62);  // A3 then D4
            Phase a, b, c;
            Svf tone;
            double len = 0.42;
            // Each horn lasts 0.5 s, hold plus release, and the next starts 0.5 s later, so they
            // follow without overlap. A third saw adds the octave below at half strength, and the
            // filter opens to 2000 Hz, then settles at 1440 Hz.
            t.Add(Render(len + 0.08, [&, hz](double time) {
                      double x = SoftSaw(a.Advance(hz)) + SoftSaw(b.Advance(hz * 1.004)) + 0.5 * SoftSaw(c.Advance(hz / 2));
                      double open = 600 + 1400 * Adsr(time, 0.08, 0.2, 0.6, len, 0.08);
                      return tone.Process(x, open, 1.4).low * Adsr(time, 0.03, 0.1, 0.85, len, 0.08);
                  }),
                  Samples(cycle * 1.0 + half * 0.5), 0.5);
        }
    }
    return Finish(std::move(t), kEffectPeak);
}

Track BossShowSound() {
    Track t = Track::OneShot();
    Phase rumble;
    t.Add(Render(0.9, [&](double time) {
              double hz = 55 + 70 * std::min(1.0, time / 0.6);
              return (Sine(rumble.Advance(hz)) + 0.4 * Triangle(std::fmod(time * hz * 2, 1.0))) * Adsr(time, 0.25, 0.2, 0.8, 0.6, 0.3);
          }),
          0, 0.6);
    Noise noise(321);
    Svf swell;
    // The noise swells for half a second while its cutoff climbs from 300 to 2800 Hz. Its release
    // begins at 0.55 s, exactly when the splash below starts; move the two together.
    t.Add(Render(0.9, [&](double time) {
              double cutoff = 300 + 2500 * std::min(1.0, time / 0.55);
              return swell.Process(noise.Next(), cutoff, 0.9).low * Adsr(time, 0.5, 0.05, 0.6, 0.55, 0.35);
          }),
          0, 0.5);
    t.Add(Splash(0.6, 5000, 700, 0.12, 322), Samples(0.55), 0.6);
    return Finish(std::move(t), kEffectPeak);
}

}  // namespace synth
