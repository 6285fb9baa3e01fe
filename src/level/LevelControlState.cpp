// The level run's part of the control protocol's state (docs/control.md).
#include <nlohmann/json.hpp>

#include "level/LevelConfig.h"
#include "level/LevelControl.h"

namespace fm {

void LevelControl::DescribeState(nlohmann::json& state) const {
    if (!config) {
        state["level"] = nullptr;
        return;
    }
    nlohmann::json events = nlohmann::json::object();
    for (const auto& [id, value] : config->SkillEventDic()) events[id] = value;
    std::vector<std::string> ids;
    std::vector<int> levels;
    GetEquips(ids, levels);
    nlohmann::json equips = nlohmann::json::array();
    for (size_t i = 0; i < ids.size(); ++i) equips.push_back({{"id", ids[i]}, {"level", levels[i]}});
    // Time left: the level's clock, the boss countdown, or -1 once the boss is there.
    float timeLeft = !config->IsBossLevel() ? waveTime : isHasBoss ? -1.0f : bossCountDown;
    state["level"] = {{"index", LevelNumber()}, {"levels", config->LevelIndexTotal() + 1},
                      {"boss", config->IsBossLevel()}, {"timeLeft", std::max(timeLeft, -1.0f)},
                      {"hp", config->Hp()}, {"hpLimit", config->HpLimit()}, {"armor", config->Armor()},
                      {"money", config->Money()}, {"runScore", config->Score()}, {"won", isWin},
                      {"over", IsLevelOver()}, {"runOver", IsRunOver()}, {"skillEvents", events},
                      {"equips", equips}};
}

}  // namespace fm
