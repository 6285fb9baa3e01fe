#pragma once
// A floating number over the pond. Its looks arrive with the HUD; for now it keeps its value and
// place and goes back to the pool when its time is up.
#include <string>

#include "engine/Math.h"
#include "ui/PooledEffect.h"

namespace fm {

class EffectText : public PooledEffect {
public:
    std::string text;
    Vec2 worldPos;

    void Init(int value, Vec2 pos, bool isChange);
    void Init(float value, Vec2 pos, bool isChange);
};

}  // namespace fm
