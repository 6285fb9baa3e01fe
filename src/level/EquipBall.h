#pragma once
// Equipment of the level mode. Its skills come with the level mode; until then it is a plain pond body
// that the registry can list, start, stop and clear.
#include <string>

#include "game/pond/Ball.h"

namespace fm {

class EquipBall : public Ball {
public:
    void InitEquip(const std::string& id, int level) {}
    void Remove() override;
};

}  // namespace fm
