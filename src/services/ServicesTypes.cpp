#include "services/ServicesTypes.h"

#include "data/PlayerDataLinks.h"
#include "engine/BehaviourRegistry.h"
#include "services/AdPhaseMenu.h"
#include "services/AdvPopupMenu.h"
#include "services/OnlineControl.h"
#include "services/ShareDialogMenu.h"

namespace fm {

void RegisterServicesTypes() {
    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<AdvPopupMenu>("AdvPopupMenu");
    behaviours.Register<AdPhaseMenu>("AdPhaseMenu");
    behaviours.Register<ShareDialogMenu>("ShareDialogMenu");

    PlayerDataLinks& links = PlayerDataLinks::Get();
    links.updateComboRewardCountAch = [](int n) { OnlineControl::Instance()->UpdateComboRewardCountAch(n); };
    links.updateStoryAch = [](int n) { OnlineControl::Instance()->UpdateStoryAch(n); };
    links.updateVideoCountAch = [](int n) { OnlineControl::Instance()->UpdateVideoCountAch(n); };
    links.getMinRankingResult = [] { return OnlineControl::Instance()->GetMinRankingResult(); };
    links.updateUserRanking = [](int score) { OnlineControl::Instance()->UpdateUserRanking(score); };
}

}  // namespace fm
