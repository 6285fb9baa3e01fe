#pragma once
// Equipment in the registry: hidden while the combo reward clears the pond (it stays registered) and
// shown again after it; brought in by the level mode with its level (GameControl::CreateEquip); its state
// goes into the state's "equipment" with its level, cooldown and whether its skill is in use.
#include "game/bodies/BallKind.h"

namespace fm {

class EquipKind : public BallKind {
public:
    EquipKind() : BallKind("Equip", Ball::BallType::Equip) {}

    ComboClearing ComboClearingWay() const override { return ComboClearing::Hidden; }
    // Equipment comes at level 0 when nothing says otherwise, at a random point inside the walls.
    Task<void> Enter(std::string id) const override;
    const char* StateList() const override { return "equipment"; }
    void DescribeState(const Behaviour& body, nlohmann::json& entry) const override;
};

}  // namespace fm
