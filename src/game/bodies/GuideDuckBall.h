#pragma once
// A tutorial duck: it drifts, ages and drowns like any duck, but its rescue tells the tutorial which
// step it belonged to instead of playing the duck-dress effect.
#include "game/bodies/DuckBall.h"

namespace fm {

class GuideDuckBall : public DuckBall {
public:
    int guideIndex = -1;

    void GuideInit(int index) { guideIndex = index; }
    void TipOver();

protected:
    void OnMerge() override { TipOver(); }
};

}  // namespace fm
