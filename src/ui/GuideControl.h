#pragma once
// The tutorial. Only the call the game controller makes exists so far.
#include "data/SingleBehaviour.h"

namespace fm {

class GuideControl : public SingleBehaviour<GuideControl> {
public:
    void PlayGuide(int step) {}
};

}  // namespace fm
