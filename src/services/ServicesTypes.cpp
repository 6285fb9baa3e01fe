/*
 * Fills two tables when the game starts. The behaviour registry gets this folder's menu and row
 * types, each under a text name, and the player data's links get functions that pass achievement
 * and leaderboard calls on to OnlineControl.
 */
#include "services/ServicesTypes.h"

#include "data/PlayerDataLinks.h"
#include "engine/BehaviourRegistry.h"
#include "services/AchievementPageMenu.h"
#include "services/AdPhaseMenu.h"
#include "services/AdvPopupMenu.h"
#include "services/AgeGateMenu.h"
#include "services/OnlineControl.h"
#include "services/PlatformLoginMenu.h"
#include "services/PrivacyMenu.h"
#include "services/RankingMenu.h"
#include "services/ShareDialogMenu.h"
#include "services/UiRankingItem.h"
#include "services/UpdateGameMenu.h"

namespace fm {

void RegisterServicesTypes() {
    auto& behaviours = BehaviourRegistry::Instance();
    // The string is the key the type is registered under. It is separate from the C++ name, so
    // renaming a class does not change it.
    behaviours.Register<RankingMenu>("RankingMenu");
    behaviours.Register<UiRankingItem>("UiRankingItem");
    behaviours.Register<UpdateGameMenu>("UpdateGameMenu");
    behaviours.Register<PlatformLoginMenu>("PlatformLoginMenu");
    behaviours.Register<AgeGateMenu>("AgeGateMenu");
    behaviours.Register<AchievementPageMenu>("AchievementPageMenu");
    behaviours.Register<AdvPopupMenu>("AdvPopupMenu");
    behaviours.Register<AdPhaseMenu>("AdPhaseMenu");
    behaviours.Register<ShareDialogMenu>("ShareDialogMenu");
    behaviours.Register<PrivacyMenu>("PrivacyMenu");

    PlayerDataLinks& links = PlayerDataLinks::Get();
    // These lambdas capture nothing and ask for OnlineControl at the moment of the call, so
    // registering does not touch the instance and no pointer to it is kept.
    links.updateComboRewardCountAch = [](int n) { OnlineControl::Instance()->UpdateComboRewardCountAch(n); };
    links.updateStoryAch = [](int n) { OnlineControl::Instance()->UpdateStoryAch(n); };
    links.updateVideoCountAch = [](int n) { OnlineControl::Instance()->UpdateVideoCountAch(n); };
    links.getMinRankingResult = [] { return OnlineControl::Instance()->GetMinRankingResult(); };
    links.updateUserRanking = [](int score) { OnlineControl::Instance()->UpdateUserRanking(score); };
}

}  // namespace fm
