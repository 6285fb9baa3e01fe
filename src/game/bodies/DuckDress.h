#pragma once
// The duck dress. Its looks and effects come with the dresses; until then a duck carries none, and
// these are the calls the duck makes when one is present.
#include <string>

#include "engine/Behaviour.h"

namespace fm {

class DuckDress : public Behaviour {
public:
    int DuckSurplusLife = 0;
    float AddComboWaitTime = 0;

    void Init(const std::string& dressId, int duckLevel) {}
    void Merge() {}
    void ShowDress() {}
    void HideDress() {}
};

}  // namespace fm
