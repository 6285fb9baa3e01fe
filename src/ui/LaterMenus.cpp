#include "ui/LaterMenus.h"

#include "engine/Log.h"

namespace fm {


void LaterMenus::ShowLevelInitMenu() { Log::Info("not yet: the level mode is not in the game"); }

void LaterMenus::ShowLevelRewardMenu() { Log::Info("not yet: the level reward menu is not in the game"); }

void LaterMenus::ShowLevelGameOverMenu() { Log::Info("not yet: the level result menu is not in the game"); }


}  // namespace fm
