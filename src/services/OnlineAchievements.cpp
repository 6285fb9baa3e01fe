// The achievement part of the online services: the cache of reached achievements and the rules that
// reach them from the game's figures.
#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/Log.h"
#include "game/control/GameConfigData.h"
#include "services/AchievementCallback.h"
#include "services/OnlineControl.h"
#include "services/OnlineLinks.h"

namespace fm {

const char* OnlineControl::AchName(AchIDS id) {
    switch (id) {
        case AchIDS::Ach_Score01: return "Ach_Score01";
        case AchIDS::Ach_Score02: return "Ach_Score02";
        case AchIDS::Ach_Score03: return "Ach_Score03";
        case AchIDS::Ach_Combo01: return "Ach_Combo01";
        case AchIDS::Ach_ComboReward01: return "Ach_ComboReward01";
        case AchIDS::Ach_ComboReward02: return "Ach_ComboReward02";
        case AchIDS::Ach_Talk01: return "Ach_Talk01";
        case AchIDS::Ach_VideoAdv01: return "Ach_VideoAdv01";
    }
    return "";
}

void OnlineControl::BindAchEvent() {
    achievement = std::make_shared<AchievementCallback>(this);
    sdk_->SetAchievementListener(achievement);
}

void OnlineControl::InitAchData() {
    achStateDic.clear();
    sdk_->LoadAchievementData();
}

bool OnlineControl::CheckAchState(const std::string& id) const {
    auto it = achStateDic.find(id);
    return it != achStateDic.end() && it->second;
}

void OnlineControl::SetUserAchCacheData(const std::string& id, bool state) { achStateDic[id] = state; }

// The cache changes only at the next data load, so one achievement may be told more than once in a run;
// the platform keeps the first.
void OnlineControl::Reach(AchIDS id) {
    // Only a logged-in player has achievements (a scripted game may run without a login).
    if (!GameData::Instance()->isLogin) return;
    std::string name = AchName(id);
    if (!CheckAchState(name)) sdk_->ReachAchievement(name);
}

void OnlineControl::ShowAchievementPage() {
    Log::Info("ShowAchievementPage");
    sdk_->ShowAchievementPage();
}

void OnlineControl::UpdateScoreAch(int score) {
    struct Step {
        AchIDS id;
        int threshold;
    };
    static constexpr Step kSteps[] = {{AchIDS::Ach_Score03, 1500}, {AchIDS::Ach_Score02, 1000}, {AchIDS::Ach_Score01, 500}};
    for (const Step& step : kSteps)
        if (score >= step.threshold && !CheckAchState(AchName(step.id))) {
            Reach(step.id);
            return;
        }
}

void OnlineControl::UpdateComboCountAch(int comboCount) {
    if (comboCount >= 12) Reach(AchIDS::Ach_Combo01);
}

void OnlineControl::UpdateComboRewardCountAch(int rewardCount) {
    if (rewardCount == 15) Reach(AchIDS::Ach_ComboReward01);
}

void OnlineControl::UpdateComboRewardScoreAch(int score) {
    if (score >= 40) Reach(AchIDS::Ach_ComboReward02);
}

void OnlineControl::UpdateStoryAch(int storyProgress) {
    const auto& chapterCount = OnlineLinks::Get().storyChapterCount;
    int chapters = chapterCount ? chapterCount() : 0;
    if (chapters > 0 && storyProgress + 1 == chapters) Reach(AchIDS::Ach_Talk01);
}

void OnlineControl::UpdateVideoCountAch(int count) {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    if (config && count == config->maxShowVideoCount) Reach(AchIDS::Ach_VideoAdv01);
}

}  // namespace fm
