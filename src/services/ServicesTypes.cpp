#include "services/ServicesTypes.h"

#include "data/PlayerDataLinks.h"
#include "services/OnlineControl.h"

namespace fm {

void RegisterServicesTypes() {
    PlayerDataLinks& links = PlayerDataLinks::Get();
    links.updateComboRewardCountAch = [](int n) { OnlineControl::Instance()->UpdateComboRewardCountAch(n); };
    links.updateStoryAch = [](int n) { OnlineControl::Instance()->UpdateStoryAch(n); };
    links.updateVideoCountAch = [](int n) { OnlineControl::Instance()->UpdateVideoCountAch(n); };
    links.getMinRankingResult = [] { return OnlineControl::Instance()->GetMinRankingResult(); };
    links.updateUserRanking = [](int score) { OnlineControl::Instance()->UpdateUserRanking(score); };
}

}  // namespace fm
