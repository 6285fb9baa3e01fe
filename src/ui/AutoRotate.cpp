/*
 * Turns an object in bursts with a rest after each, by counting frame time in Update.
 */
#include "ui/AutoRotate.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"

namespace fm {

void AutoRotate::ReadFields(JsonReader& fields) {
    rotateSpeed = fields.Float("rotateSpeed", rotateSpeed);
    rotateTime = fields.Float("rotateTime", rotateTime);
    invervalTime = fields.Float("invervalTime", invervalTime);
}

void AutoRotate::Update(float dt) {
    // currentTime is what remains of the rest; it starts at 0, so the first turn begins at once.
    if (currentTime > 0) {
        currentTime -= dt;
        return;
    }
    gameObject()->localRotation += rotateSpeed * dt;
    currentRotateTime += dt;
    if (currentRotateTime > rotateTime) {
        gameObject()->localRotation = 0;
        currentTime = invervalTime;
        currentRotateTime = 0;
    }
}

}  // namespace fm
