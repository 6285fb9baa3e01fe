#pragma once
// The menus and offers that later parts of the game build: the reward-video pop-up,
// the level menus and the leaderboard. Every entry point here only logs
// that the feature is not there yet, so the buttons that lead to it are safe to press. When a menu
// arrives, its entry point here is replaced by the real call.
#include <functional>

namespace fm {

class LaterMenus {
public:
    // The energy offer of the reward-video pop-up.
    static void ShowRingAdv();
    // The revive offer; `onRevive` is what a watched video or a share would grant.
    static void ShowReviveAdv(const std::function<void()>& onRevive);
    static void ShowLevelInitMenu();
    // After a level: the reward menu (skills, equipment, a revive after a loss) and the run's result menu.
    static void ShowLevelRewardMenu();
    static void ShowLevelGameOverMenu();
    static void ShowRankingMenu();
};

}  // namespace fm
