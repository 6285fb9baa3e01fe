#pragma once
// The building blocks of our clips: oscillators, envelopes, filters and a deterministic noise source.
// Everything is mono float at 44.1 kHz; a clip is a Buffer of samples in [-1, 1].
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

using Buffer = std::vector<float>;

inline int Samples(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
inline double MidiHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// xorshift32: the same clip on every machine and every run.
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// Phase accumulators for a changing frequency (glides, vibrato).
class Phase {
public:
    double Advance(double hz) {
        double p = phase_;
        phase_ += hz / kRate;
        phase_ -= std::floor(phase_);
        return p;
    }

private:
    double phase_ = 0;
};

inline double Sine(double phase) { return std::sin(kTwoPi * phase); }
inline double Triangle(double phase) { return 1.0 - 4.0 * std::fabs(phase - 0.5); }
// Band-limited enough for our soft timbres: a few odd harmonics instead of a hard edge.
inline double SoftSquare(double phase) {
    return (std::sin(kTwoPi * phase) + std::sin(3 * kTwoPi * phase) / 3 + std::sin(5 * kTwoPi * phase) / 5 * 0.6) * 0.9;
}
inline double SoftSaw(double phase) {
    double s = 0;
    for (int h = 1; h <= 6; ++h) s += std::sin(h * kTwoPi * phase) / h;
    return s * 0.55;
}

// Attack, then an exponential fall with time constant `decay`, ending exactly at zero at `length`.
inline double Strike(double t, double attack, double decay, double length) {
    if (t < 0 || t >= length) return 0;
    double a = t < attack ? t / attack : 1.0;
    double tail = std::min(1.0, (length - t) / 0.01);  // the last 10 ms go to silence: no click
    return a * std::exp(-(t - std::min(t, attack)) / decay) * tail;
}

// Attack, sustain at `sustain`, release over `release` after `hold` seconds.
inline double Adsr(double t, double attack, double decay, double sustain, double hold, double release) {
    if (t < 0) return 0;
    double level;
    if (t < attack) level = t / attack;
    else if (t < attack + decay) level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
    else level = sustain;
    if (t > hold) {
        double r = (t - hold) / release;
        if (r >= 1) return 0;
        double atHold = hold < attack ? hold / attack : (hold < attack + decay ? 1.0 - (1.0 - sustain) * (hold - attack) / decay : sustain);
        level = atHold * (1 - r) * (1 - r);
    }
    return level;
}

// Topology-preserving state-variable filter: stable at every cutoff, so sweeps cannot blow up.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    Out Process(double x, double cutoffHz, double q) {
        double g = std::tan(kPi * std::min(cutoffHz, kRate * 0.45) / kRate);
        double k = 1.0 / q;
        double h = (x - (k + g) * s1_ - s2_) / (1 + g * (k + g));
        double b = g * h + s1_;
        double l = g * b + s2_;
        s1_ = g * h + b;
        s2_ = g * b + l;
        return {l, b, h};
    }

private:
    double s1_ = 0, s2_ = 0;
};

class OnePole {
public:
    double Low(double x, double cutoffHz) {
        double a = 1.0 - std::exp(-kTwoPi * cutoffHz / kRate);
        z_ += a * (x - z_);
        return z_;
    }

private:
    double z_ = 0;
};

}  // namespace synth
