#pragma once
// The universal ring: rescues any duck, tentacle or not, and clears any bomb; it never merges with
// another ring. An outline marks it while it lies in the pond; lifted, its picture grows.
// Template fields: those of RingBall, scaleValue, and the links circle, img.
#include "game/bodies/RingBall.h"

namespace fm {

class RingUniveBall : public RingBall {
public:
    GameObject* circle = nullptr;
    GameObject* img = nullptr;
    float scaleValue = 1.2f;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnInit() override;
    void OnSelect() override;
    void OnUnSelect() override;

private:
    std::string circleLink, imgLink;
};

}  // namespace fm
