#pragma once
// The base of the level mode's equipment bodies, which the pond registry lists. Their skills come with
// the level mode; until then equipment is a plain pond body that the registry can list, start, stop and
// clear.
#include <string>

#include "game/pond/Ball.h"

namespace fm {

class EquipBall : public Ball {
public:
    void InitEquip(const std::string& id, int level) {}
    void Remove() override;
};

}  // namespace fm
