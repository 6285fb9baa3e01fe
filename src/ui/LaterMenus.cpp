#include "ui/LaterMenus.h"

#include "engine/Log.h"

namespace fm {

void LaterMenus::ShowFishReward(int fishCount) { Log::Info("not yet: the fish reward menu ({} fish) is not in the game", fishCount); }

void LaterMenus::ShowLevelInitMenu() { Log::Info("not yet: the level mode is not in the game"); }

void LaterMenus::ShowLeisureMenu() { Log::Info("not yet: the leisure mode is not in the game"); }

void LaterMenus::ShowShopMenu() { Log::Info("not yet: the shop is not in the game"); }

void LaterMenus::ShowRankingMenu() { Log::Info("not yet: the leaderboard is not in the game"); }

}  // namespace fm
