#pragma once
// The bomb. Its fuse, blast and defusing come with the hazards; until then a bomb is a plain pond body
// that the registry can list, start, stop and clear.
#include "game/pond/Ball.h"

namespace fm {

class BombBall : public Ball {
public:
    // The hand's tap toward a double tap.
    void Click() {}
    void Remove() override;
};

}  // namespace fm
