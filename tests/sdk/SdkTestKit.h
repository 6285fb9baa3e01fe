#pragma once
// A bare App for the stand-ins (their answers ride on the frame clock) and frame stepping by seconds.
#include <cmath>

#include "engine/App.h"

namespace fm::test {

struct SdkApp {
    App app{App::Options{}};
    void Seconds(double s) {
        int frames = static_cast<int>(std::ceil(s * 60.0 - 1e-9));
        for (int i = 0; i < frames; ++i) app.RunFrame(1.0f / 60.0f);
    }
    void Frame() { app.RunFrame(1.0f / 60.0f); }
};

}  // namespace fm::test
