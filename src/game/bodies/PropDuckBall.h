#pragma once
// The prop duck: a duck that any level-1 or universal ring rescues, tentacle or not, and whose rescue
// slows the pond down. Otherwise it ages, shows danger and drowns like any duck.
#include "game/bodies/DuckBall.h"

namespace fm {

class PropDuckBall : public DuckBall {
protected:
    bool OnCheckIsCanMerge(Ball* held) override;
    void OnMerge() override;

    // Slow motion for the default time, or longer when it already runs.
    void GetProp();
};

}  // namespace fm
