#pragma once
// The menus that later parts of the game build: the level menus. Every entry point here only logs
// that the feature is not there yet, so the buttons that lead to it are safe to press. When a menu
// arrives, its entry point here is replaced by the real call.
#include <functional>

namespace fm {

class LaterMenus {
public:
    static void ShowLevelInitMenu();
    // After a level: the reward menu (skills, equipment, a revive after a loss) and the run's result menu.
    static void ShowLevelRewardMenu();
    static void ShowLevelGameOverMenu();
};

}  // namespace fm
