/*
 * Mixes sounds into one buffer and runs effects over it. Loops keep their length and wrap, while
 * one-shots grow to fit. Effects carry state from sample to sample, which is why Process takes
 * them in strict order.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

namespace synth {

void Track::Add(const Buffer& sound, int start, double gain) {
    if (sound.empty()) return;
    if (loop_) {
        const int n = static_cast<int>(buffer_.size());
        if (n == 0) return;
        // % keeps the sign in C++, so the second step is needed: with n = 10, start -3 becomes 7.
        int at = ((start % n) + n) % n;
        for (float s : sound) {
            buffer_[at] += static_cast<float>(s * gain);
            if (++at == n) at = 0;
        }
        return;
    }
    start = std::max(0, start);
    if (buffer_.size() < start + sound.size()) buffer_.resize(start + sound.size(), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i) buffer_[start + i] += static_cast<float>(sound[i] * gain);
}

void Track::Process(const std::function<double(double)>& effect) {
    if (loop_) {
        for (float s : buffer_) effect(s);  // warm-up pass: the effect's state as it comes round the end
    }
    for (float& s : buffer_) s = static_cast<float>(effect(s));
}

void Track::Echo(double delay, double feedback, double mix) {
    // Qualified because the member Samples() hides the free function.
    int d = std::max(1, synth::Samples(delay));
    // Room for the repeats to fall to a thousandth: at feedback 0.3 that is about 5.7 delays.
    // Feedback must lie between 0 and 1, both excluded.
    if (!loop_) buffer_.resize(buffer_.size() + static_cast<size_t>(d * std::log(0.001) / std::log(feedback)), 0.0f);
    std::vector<double> line(static_cast<size_t>(d), 0.0);
    size_t pos = 0;
    OnePole damp;
    Process([&](double x) {
        // Read before it is overwritten, this slot holds what went in d samples ago.
        double wet = line[pos];
        line[pos] = x + damp.Low(wet, 3500) * feedback;  // each repeat a little duller, like water
        pos = (pos + 1) % line.size();
        return x + wet * mix;
    });
}

void Track::Normalise(double peak) {
    float loudest = 0;
    for (float s : buffer_) loudest = std::max(loudest, std::fabs(s));
    // Silence stays as it is; scaling it would divide by zero.
    if (loudest <= 0) return;
    float scale = static_cast<float>(peak / loudest);
    for (float& s : buffer_) s *= scale;
}

void Track::FadeEnds(double inSeconds, double outSeconds) {
    // Fading a loop would put a dip at its join.
    if (loop_ || buffer_.empty()) return;
    int n = static_cast<int>(buffer_.size());
    int in = std::min(n, synth::Samples(inSeconds));
    int out = std::min(n, synth::Samples(outSeconds));
    for (int i = 0; i < in; ++i) buffer_[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) buffer_[n - 1 - i] *= static_cast<float>(i) / out;
}

}  // namespace synth
