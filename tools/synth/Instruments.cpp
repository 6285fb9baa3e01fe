/*
 * Computes single notes and drum hits sample by sample, each into a new Buffer. A voice runs an
 * oscillator, a noise source or a delay line, in some cases through a filter, and multiplies the
 * result by Strike or Adsr. Strike voices last exactly the requested time, while Lead, Bass and
 * Pad return a longer buffer because their release follows the hold. State is local to the call,
 * so equal arguments give equal samples. Peaks are not limited here; a mix has to be scaled
 * afterwards.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace synth {

Buffer Bell(double hz, double seconds, double brightness) {
    struct Partial {
        double ratio, gain, decay;
    };
    // Decay is a fraction of the note's length, so a longer bell keeps its shape. Brightness
    // scales just the three upper, inharmonic partials.
    const Partial partials[] = {{1.0, 1.0, 0.9}, {2.0, 0.35, 0.5}, {2.76, 0.25 * brightness, 0.35},
                                {5.40, 0.12 * brightness, 0.18}, {8.93, 0.06 * brightness, 0.09}};
    int n = Samples(seconds);
    Buffer out(n, 0.0f);
    for (const Partial& p : partials) {
        double f = hz * p.ratio;
        // Partials above 19845 Hz are dropped, because past half the sample rate they would fold
        // back as wrong, lower tones. A 2637 Hz bell loses its 8.93 partial, which would lie near
        // 23549 Hz.
        if (f > kRate * 0.45) continue;
        for (int i = 0; i < n; ++i) {
            double t = static_cast<double>(i) / kRate;
            out[i] += static_cast<float>(p.gain * std::sin(kTwoPi * f * t) * Strike(t, 0.002, p.decay * seconds, seconds));
        }
    }
    return out;
}

Buffer Pluck(double hz, double seconds, uint32_t seed) {
    int n = Samples(seconds);
    // The delay line's length sets the pitch, rounded to whole samples: 440 Hz gives 100 samples,
    // which sounds at 441 Hz. The minimum of 2 keeps the two averaged samples distinct.
    int period = std::max(2, static_cast<int>(std::lround(kRate / hz)));
    std::vector<double> line(period);
    Noise noise(seed);
    OnePole soften;
    for (double& s : line) s = soften.Low(noise.Next(), 3000);
    Buffer out(n, 0.0f);
    size_t pos = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        size_t next = (pos + 1) % line.size();
        double s = line[pos];
        // Averaging neighbours dulls high harmonics faster than low ones, and 0.996 makes the
        // whole string die away. The output uses s, read before this overwrite.
        line[pos] = 0.5 * (line[pos] + line[next]) * 0.996;
        pos = next;
        out[i] = static_cast<float>(s * Strike(t, 0.001, seconds, seconds));
    }
    return out;
}

Buffer Marimba(double hz, double seconds) {
    int n = Samples(seconds);
    Buffer out(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The decays are fixed times, not fractions of the length, so a 0.09 s note is still
        // strong when Strike's last 10 ms silence it.
        double body = std::sin(kTwoPi * hz * t) * Strike(t, 0.002, 0.28, seconds);
        double knock = std::sin(kTwoPi * hz * 3.9 * t) * Strike(t, 0.001, 0.03, seconds) * 0.3;
        out[i] = static_cast<float>(body + knock);
    }
    return out;
}

Buffer Lead(double hz, double seconds) {
    double release = 0.12;
    int n = Samples(seconds + release);
    Buffer out(n, 0.0f);
    Phase phase;
    OnePole tone;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // Vibrato fades in over 0.3 s, so short notes stay almost steady.
        double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
        double x = SoftSquare(phase.Advance(hz * vibrato));
        x = tone.Low(x, 2600);
        out[i] = static_cast<float>(x * Adsr(t, 0.012, 0.15, 0.7, seconds, release));
    }
    return out;
}

Buffer Bass(double hz, double seconds) {
    double release = 0.06;
    int n = Samples(seconds + release);
    Buffer out(n, 0.0f);
    Phase a, b;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = 0.7 * Triangle(a.Advance(hz)) + 0.45 * Sine(b.Advance(hz / 2));
        out[i] = static_cast<float>(x * Adsr(t, 0.006, 0.2, 0.6, seconds, release));
    }
    return out;
}

Buffer Pad(const std::vector<double>& hz, double seconds) {
    double release = 0.5;
    int n = Samples(seconds + release);
    Buffer out(n, 0.0f);
    const double detune[] = {-0.006, 0.0, 0.007};
    // Three saws per note, each with its own phase at v * 3 + d; sharing one would advance it
    // several times per sample.
    std::vector<Phase> phases(hz.size() * 3);
    Svf filter;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = 0;
        for (size_t v = 0; v < hz.size(); ++v)
            for (int d = 0; d < 3; ++d) x += SoftSaw(phases[v * 3 + d].Advance(hz[v] * (1 + detune[d])));
        // Dividing by the number of saws keeps big chords from getting louder. It needs at least
        // one note in hz.
        x /= static_cast<double>(hz.size() * 3);
        // The cutoff drifts between 500 and 1300 Hz over four seconds, restarting at 900 Hz for
        // each call.
        double cutoff = 900 + 400 * std::sin(kTwoPi * 0.25 * t);
        x = filter.Process(x, cutoff, 0.7).low;
        out[i] = static_cast<float>(x * Adsr(t, 0.35, 0.3, 0.85, seconds, release));
    }
    return out;
}

Buffer Kick() {
    int n = Samples(0.28);
    Buffer out(n, 0.0f);
    Phase phase;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch drops from 138 Hz towards 48 Hz, which makes the thud.
        double hz = 48 + 90 * std::exp(-t / 0.03);
        out[i] = static_cast<float>(Sine(phase.Advance(hz)) * Strike(t, 0.001, 0.09, 0.28));
    }
    return out;
}

Buffer Clap(uint32_t seed) {
    int n = Samples(0.18);
    Buffer out(n, 0.0f);
    Noise noise(seed);
    Svf band;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = band.Process(noise.Next(), 1500, 1.2).band;
        out[i] = static_cast<float>(x * Strike(t, 0.002, 0.045, 0.18) * 1.6);
    }
    return out;
}

Buffer Hat(uint32_t seed, double seconds) {
    int n = Samples(seconds);
    Buffer out(n, 0.0f);
    Noise noise(seed);
    Svf high;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = high.Process(noise.Next(), 7500, 0.8).high;
        // The decay follows the length, so a shorter hat is also tighter: 0.02 s gives under 7 ms.
        out[i] = static_cast<float>(x * Strike(t, 0.001, seconds / 3, seconds));
    }
    return out;
}

Buffer Shaker(uint32_t seed) {
    int n = Samples(0.09);
    Buffer out(n, 0.0f);
    Noise noise(seed);
    Svf band;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / kRate;
        double x = band.Process(noise.Next(), 5500, 1.5).band;
        // The slow 20 ms attack makes this a swish where the hat is a tick.
        out[i] = static_cast<float>(x * Strike(t, 0.02, 0.03, 0.09));
    }
    return out;
}

}  // namespace synth
