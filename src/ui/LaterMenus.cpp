#include "ui/LaterMenus.h"

#include "engine/Log.h"

namespace fm {

void LaterMenus::ShowRingAdv() { Log::Info("not yet: the energy offer (reward video) is not in the game"); }

void LaterMenus::ShowReviveAdv(const std::function<void()>&) {
    Log::Info("not yet: the revive offer (reward video or share) is not in the game");
}

void LaterMenus::ShowLevelInitMenu() { Log::Info("not yet: the level mode is not in the game"); }

void LaterMenus::ShowLevelRewardMenu() { Log::Info("not yet: the level reward menu is not in the game"); }

void LaterMenus::ShowLevelGameOverMenu() { Log::Info("not yet: the level result menu is not in the game"); }

void LaterMenus::ShowRankingMenu() { Log::Info("not yet: the leaderboard is not in the game"); }

}  // namespace fm
