#pragma once
// Turns the object for `rotateTime` seconds, snaps it back upright, rests `invervalTime` seconds and
// starts again (a wobbling icon that draws the eye without spinning for ever).
// Template fields: rotateSpeed (degrees per second), rotateTime, invervalTime.
#include "engine/Behaviour.h"

namespace fm {

class AutoRotate : public Behaviour {
public:
    float rotateSpeed = 360;
    float rotateTime = 1;
    float invervalTime = 2;
    float currentTime = 0;
    float currentRotateTime = 0;

    void ReadFields(JsonReader& fields) override;
    void Update(float dt) override;
};

}  // namespace fm
