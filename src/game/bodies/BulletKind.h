#pragma once
// Bullets in the registry: the pond's start and stop leave them flying, the combo reward takes them all
// at once, and the state leaves them out.
#include "game/pond/BodyKind.h"

namespace fm {

class BulletKind : public BodyKind {
public:
    const char* Name() const override { return "Bullet"; }
    void Remove(Behaviour& body) const override;
    ComboClearing ComboClearingWay() const override { return ComboClearing::AllAtOnce; }
};

}  // namespace fm
