#pragma once
// The menus that later parts of the game build: the fish reward, the level and leisure menus, the shop
// and the leaderboard. Every entry point here only logs that the feature is not there yet, so the
// buttons that lead to it are safe to press. When a menu arrives, its entry point here is replaced by
// the real call.

namespace fm {

class LaterMenus {
public:
    static void ShowFishReward(int fishCount);
    static void ShowLevelInitMenu();
    static void ShowLeisureMenu();
    static void ShowShopMenu();
    static void ShowRankingMenu();
};

}  // namespace fm
