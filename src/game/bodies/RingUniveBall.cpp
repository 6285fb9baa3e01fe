/*
 * Switches the ring between two looks on top of what RingBall does: at rest the circle is on and
 * the picture at scale 1, while held the circle is off and the picture is at scaleValue.
 */
#include "game/bodies/RingUniveBall.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"

namespace fm {

void RingUniveBall::ReadFields(JsonReader& fields) {
    RingBall::ReadFields(fields);
    scaleValue = fields.Float("scaleValue", scaleValue);
    circleLink = fields.String("circle", "");
    imgLink = fields.String("img", "");
}

void RingUniveBall::Awake() {
    RingBall::Awake();
    circle = Link(circleLink, "circle");
    img = Link(imgLink, "img");
}

// Restores the resting look too, so a ring set up again after being lifted doesn't start enlarged.
void RingUniveBall::OnInit() {
    RingBall::OnInit();
    if (circle) circle->SetActive(true);
    if (img) img->localScale = {1, 1};
}

void RingUniveBall::OnSelect() {
    RingBall::OnSelect();
    if (circle) circle->SetActive(false);
    if (img) img->localScale = {scaleValue, scaleValue};
}

void RingUniveBall::OnUnSelect() {
    RingBall::OnUnSelect();
    if (circle) circle->SetActive(true);
    if (img) img->localScale = {1, 1};
}

}  // namespace fm
