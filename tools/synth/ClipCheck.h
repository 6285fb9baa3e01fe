#pragma once
// What the audio check measures in a written clip.
#include "Dsp.h"

namespace synth {

struct ClipReport {
    double seconds = 0;
    double peak = 0;       // largest |sample|, 1 is full scale
    double loudness = 0;   // RMS over the loudest 100 ms stretch: how loud it seems next to others
    double seamJump = 0;   // |first - last| of a loop
    double seamLimit = 0;  // the largest jump that still sounds like the clip itself
    bool clips = false;    // reaches full scale
    bool clicks = false;   // a loop whose join is a jump the clip never makes inside
};

ClipReport Measure(const Buffer& samples, int rate, bool loop);

}  // namespace synth
