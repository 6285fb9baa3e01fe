#pragma once
// The ring dress. Its looks and effects come with the dresses; until then a ring carries none, and
// these are the calls the ring makes when one is present.
#include <string>

#include "engine/Behaviour.h"

namespace fm {

class DuckBall;
class RingBall;

class RingDress : public Behaviour {
public:
    bool isShow = false;
    bool isMergeBombWithNotSafe = false;

    bool IsShow() const { return isShow; }
    bool IsMergeBombWithNotSafe() const { return isMergeBombWithNotSafe; }
    void Init(const std::string& dressId, int ringLevel) {}
    void MergeDuckRing(RingBall* ring, DuckBall* duck) {}
    bool CheckDressIsCanMergeOtherDuck(DuckBall* duck) const { return false; }
    void UpdateScaleSize(float size) {}
    void UpdateLayerToGameObj(const std::string& sortLayer) {}
    void UpdateLayerToHandObj(const std::string& sortLayer) {}
};

}  // namespace fm
