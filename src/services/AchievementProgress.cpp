/*
 * Pairs an achievement id with the stored number that measures it and the target to reach, or
 * gives nothing for an id without such a number.
 */
#include "services/AchievementProgress.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "game/control/GameConfigData.h"

namespace fm {

std::optional<AchievementCount> AchievementProgress(const std::string& displayId) {
    const GameData* data = GameData::Instance();
    // A best score of 730 gives 500 of 500 for Ach_Score01 and 730 of 1000 for Ach_Score02. A
    // target of 0, as when the config is absent, gives no count.
    auto count = [](int current, int target) -> std::optional<AchievementCount> {
        if (target <= 0) return std::nullopt;
        return AchievementCount{std::clamp(current, 0, target), target};
    };
    if (displayId == "Ach_Score01") return count(data->maxScore, 500);
    if (displayId == "Ach_Score02") return count(data->maxScore, 1000);
    if (displayId == "Ach_Score03") return count(data->maxScore, 1500);
    if (displayId == "Ach_ComboReward01") return count(data->totalComboRewardCount, 15);
    if (displayId == "Ach_VideoAdv01") {
        const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
        return count(data->showVideoCount, config ? config->maxShowVideoCount : 0);
    }
    return std::nullopt;
}

}  // namespace fm
