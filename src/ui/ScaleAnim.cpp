/*
 * Starts from the object's own scale, adds the same step to x and y each frame, and turns round at
 * either bound of scaleRange.
 */
#include "ui/ScaleAnim.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"

namespace fm {

void ScaleAnim::ReadFields(JsonReader& fields) {
    scaleSpeed = fields.Float("scaleSpeed", scaleSpeed);
    scaleRange = fields.Vector2("scaleRange", scaleRange);
    if (scaleRange.x > scaleRange.y) fields.Fail("scaleRange", "the smallest value is above the largest");
}

void ScaleAnim::Awake() {
    scale = gameObject()->localScale;
    scaleDir = 1;
}

void ScaleAnim::Update(float dt) {
    float step = dt * scaleSpeed * static_cast<float>(scaleDir);
    scale.x += step;
    scale.y += step;
    // Only x is tested. Both axes are then set to the bound, so an overshoot is cut off and an
    // object with unequal x and y is even from the first turn on.
    if (scale.x <= scaleRange.x) {
        scale = {scaleRange.x, scaleRange.x};
        scaleDir = -scaleDir;
    } else if (scale.x >= scaleRange.y) {
        scale = {scaleRange.y, scaleRange.y};
        scaleDir = -scaleDir;
    }
    gameObject()->localScale = scale;
}

}  // namespace fm
