#include "ClipCheck.h"

#include <algorithm>
#include <cmath>

namespace synth {

ClipReport Measure(const Buffer& samples, int rate, bool loop) {
    ClipReport r;
    if (samples.empty() || rate <= 0) {
        r.clicks = loop;
        return r;
    }
    r.seconds = static_cast<double>(samples.size()) / rate;
    for (float s : samples) r.peak = std::max(r.peak, static_cast<double>(std::fabs(s)));
    const size_t window = std::max<size_t>(1, static_cast<size_t>(rate / 10));
    double sum = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
        if (i >= window) sum -= static_cast<double>(samples[i - window]) * samples[i - window];
        r.loudness = std::max(r.loudness, std::sqrt(std::max(0.0, sum) / static_cast<double>(std::min(window, i + 1))));
    }
    // 16-bit full scale is 32767/32768; a sample there was almost surely cut off.
    r.clips = r.peak >= 32767.0 / 32768.0 - 1e-9;
    if (!loop) return r;

    // A join sounds clean when its step is no bigger than the steps the clip makes anyway: compare it
    // with the loud end of the clip's own steps (the 99.9th percentile), with a floor for near-silence.
    std::vector<float> steps(samples.size() - 1);
    for (size_t i = 0; i + 1 < samples.size(); ++i) steps[i] = std::fabs(samples[i + 1] - samples[i]);
    double typical = 0;
    if (!steps.empty()) {
        size_t k = std::min(steps.size() - 1, static_cast<size_t>(steps.size() * 0.999));
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(k), steps.end());
        typical = steps[k];
    }
    r.seamJump = std::fabs(samples.front() - samples.back());
    r.seamLimit = std::max(2.0 / 32768.0, typical);
    r.clicks = r.seamJump > r.seamLimit;
    return r;
}

}  // namespace synth
