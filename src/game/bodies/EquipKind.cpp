/*
 * Brings equipment in through BodyFactory and describes its state as JSON.
 */
#include "game/bodies/EquipKind.h"

#include <nlohmann/json.hpp>

#include "game/bodies/EquipBall.h"
#include "game/control/BodyFactory.h"

namespace fm {

Task<void> EquipKind::Enter(std::string id) const { co_await BodyFactory::Equip(std::move(id), 0); }

void EquipKind::DescribeState(const Behaviour& body, nlohmann::json& entry) const {
    // The cast is unchecked, so the body must be an EquipBall.
    const auto& e = static_cast<const EquipBall&>(body);
    Vec2 p = e.Position();
    // During a use cdTime stands still at zero or just below.
    entry = {{"id", e.id},        {"level", e.EquipLevel()}, {"pos", {p.x, p.y}},         {"cd", e.cd},
             {"cdTime", e.cdTime}, {"inUse", e.isUseSkill},  {"selected", e.IsSelect()}};
}

}  // namespace fm
