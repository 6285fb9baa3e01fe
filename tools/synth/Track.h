#pragma once
// A clip under construction. A looping track is circular: a sound placed near its end rings on into its
// beginning, and its effects run round twice so their state at the start is the state they reach at the
// end. That is what makes the loop's last and first samples meet.
#include <functional>

#include "Dsp.h"

namespace synth {

class Track {
public:
    // A loop of exactly `length` samples, or a one-shot that grows to fit what is placed in it.
    static Track Loop(int length) { return Track(length, true); }
    static Track OneShot(int length = 0) { return Track(length, false); }

    // Adds `sound` scaled by `gain` from sample `start` on.
    void Add(const Buffer& sound, int start, double gain = 1.0);
    // Runs `effect` over every sample in order (twice round for a loop; only the second pass is kept).
    void Process(const std::function<double(double)>& effect);
    // A feedback echo, as if the pond had a bank: `delay` seconds, each repeat `feedback` as loud.
    void Echo(double delay, double feedback, double mix);
    // Scales so the loudest sample is `peak` (below full scale by construction).
    void Normalise(double peak);
    // One-shots only: a short fade at both ends so they start and stop without a click.
    void FadeEnds(double inSeconds, double outSeconds);

    bool IsLoop() const { return loop_; }
    const Buffer& Samples() const { return buffer_; }
    Buffer Take() { return std::move(buffer_); }

private:
    Track(int length, bool loop) : buffer_(static_cast<size_t>(std::max(0, length)), 0.0f), loop_(loop) {}
    Buffer buffer_;
    bool loop_;
};

}  // namespace synth
