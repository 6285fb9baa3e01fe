#pragma once
// The pond's walls. Only the call the game controller makes exists so far.
#include "data/SingleBehaviour.h"

namespace fm {

class WallControl : public SingleBehaviour<WallControl> {
public:
    void Init() {}
};

}  // namespace fm
