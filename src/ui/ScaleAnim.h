#pragma once
// An endless breathing: the object's scale swings between the smallest and the largest value.
// Template fields: scaleSpeed, scaleRange [smallest, largest].
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class ScaleAnim : public Behaviour {
public:
    float scaleSpeed = 0.25f;
    Vec2 scaleRange{0.94f, 1.06f};
    Vec2 scale{1, 1};
    int scaleDir = 1;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;
};

}  // namespace fm
