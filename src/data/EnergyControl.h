#pragma once
// Energy regeneration. Only the call the game controller makes exists so far.
#include "data/SingleBehaviour.h"

namespace fm {

class EnergyControl : public SingleBehaviour<EnergyControl> {
public:
    void Init() {}
};

}  // namespace fm
