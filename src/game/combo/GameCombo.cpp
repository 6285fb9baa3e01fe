/*
 * Keeps the rescue chain and turns it into progress toward the reward. Combo reopens the time
 * window and raises the count, Update ends the chain when the window runs out, and each full unit
 * of the count adds one to comboRewardProgress. Reaching the total calls GetComboReward, which
 * hands over to ComboRewardSequence; that calls back into ComboRewardOver when the ducks are gone.
 * BindHud comes before Init, because Init may keep the total taken from the sliders.
 */
#include "game/combo/GameCombo.h"

#include <algorithm>

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "game/bodies/RewardDuck.h"
#include "game/combo/ComboRewardSequence.h"
#include "game/control/GameControl.h"
#include "game/control/GameLinks.h"
#include "game/pond/BallControl.h"
#include "game/modes/IGameMode.h"
#include "ui/AudioControl.h"
#include "ui/EffectText.h"

namespace fm {
namespace {

IGameMode& Mode() { return GameControl::Instance()->CurrentMode(); }

}  // namespace

void GameCombo::ReadFields(JsonReader& fields) {
    comboWaitTime = fields.Float("comboWaitTime", comboWaitTime);
    comboToUpdateProgressUnit = fields.Int("comboToUpdateProgressUnit", comboToUpdateProgressUnit);
    rewardDuckCount = fields.Int("rewardDuckCount", rewardDuckCount, 0, ConfigData::kMaxCount);
    rewardDuckInterval = fields.Float("rewardDuckInterval", rewardDuckInterval);
    rewardDuckTemplate = fields.String("rewardDuckTemplate", rewardDuckTemplate);
    comboTextTemplate = fields.String("comboTextTemplate", comboTextTemplate);
    // The unit is a modulus and a divisor in Combo, so 0 must not get through.
    if (comboToUpdateProgressUnit < 1) fields.Fail("comboToUpdateProgressUnit", "must be at least 1");
    if (rewardDuckInterval <= 0) fields.Fail("rewardDuckInterval", "must be above 0");
}

void GameCombo::BindHud(GameObject* hudRoot, GameObject* numbers) {
    comboRewardProgressTotal = static_cast<float>(hud.Bind(hudRoot, numbers));
}

void GameCombo::Start() { sceneStarted_ = true; }

// A value of -1 keeps the current setting; a unit of 0 is raised to 1. The total is settled before
// SetSlidersActive reads it, and the closing ShowSliders(0, 0) hides the row.
void GameCombo::Init(bool _isHaveRewared, int _comboRewardProgressTotal, int _comboToUpdateProgressUnit) {
    comboRewardScore = 0;
    isHaveRewared = _isHaveRewared;
    isInit = true;
    isComboRewarding = false;
    hud.rewarding = false;
    isComboSettlement = false;
    if (_comboRewardProgressTotal != -1) comboRewardProgressTotal = static_cast<float>(_comboRewardProgressTotal);
    hud.SetSlidersActive(comboRewardProgressTotal);
    if (_comboToUpdateProgressUnit != -1) comboToUpdateProgressUnit = std::max(1, _comboToUpdateProgressUnit);
    comboCount = 0;
    comboRewardProgress = 0;
    comboTime = 0;
    hud.ShowSliders(0, 0);
}

void GameCombo::Update(float dt) {
    // Returning at 0 or below makes a chain end just once. A forced display also stops the clock,
    // so the chain is held until it is released.
    if (!GameControl::Instance()->IsRun() || isForce || comboTime <= 0) return;
    comboTime -= dt;
    // During a reward the window may run out without clearing the chain; ComboRewardOver does
    // that.
    if (comboTime <= 0 && !isComboRewarding) {
        comboCount = 0;
        hud.ShowComboCount(comboCount);
        // Completed sliders are kept between chains; only the partly filled one is emptied.
        hud.ShowSliders(comboRewardProgress, 0);
    }
}

void GameCombo::Combo(Vec2 pos, float addComboWaitTime) {
    comboTime = Mode().ComboWaitTime(comboWaitTime + addComboWaitTime);
    comboCount += 1;
    hud.ShowComboCount(comboCount);
    if (comboCount < 2) return;
    bool isStep = comboCount % comboToUpdateProgressUnit == 0;
    StartTask(ShowComboText(comboCount, {pos.x, pos.y + 1}, isStep));
    Mode().ShowComboCount(comboCount, pos);
    CallLink(GameLinks::Get().updateComboCountAch, comboCount);
    if (!isHaveRewared) return;
    // With a unit of 6, rescue 12 gives r = 0 and one more completed slider, while rescue 14 gives
    // r = 2 and fills the next slider to a third.
    int r = comboCount % comboToUpdateProgressUnit;
    if (r == 0) {
        comboRewardProgress += 1;
        // Equality and not "at least", so progress past the total does not start a second reward.
        if (static_cast<float>(comboRewardProgress) == comboRewardProgressTotal) GetComboReward();
    }
    hud.ShowSliders(comboRewardProgress, static_cast<float>(r) / static_cast<float>(comboToUpdateProgressUnit));
}

// The count and place are copied into the task, since the chain can move on while the pool is
// awaited.
Task<void> GameCombo::ShowComboText(int count, Vec2 worldPos, bool isChange) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(comboTextTemplate, hud.uiContainer.Get());
    if (!go) co_return;  // the pool logged why
    if (auto* text = go->GetBehaviour<EffectText>()) text->Init(count, worldPos, isChange);
}

void GameCombo::ShowRewardProgressForce() {
    isForce = true;
    hud.ShowProgress();
}

void GameCombo::HideRewardProgressForce() {
    isForce = false;
    hud.HideProgress();
}

void GameCombo::UpdateComboRewardProgress(int v) {
    comboRewardProgress = v;
    if (static_cast<float>(comboRewardProgress) == comboRewardProgressTotal) GetComboReward();
    UpdateComboRewardProgressUi();
}

void GameCombo::UpdateComboRewardProgressUi() {
    hud.ShowSliders(comboRewardProgress, static_cast<float>(comboCount % comboToUpdateProgressUnit) /
                                             static_cast<float>(comboToUpdateProgressUnit));
}

void GameCombo::GetComboReward() {
    isComboRewarding = true;
    hud.rewarding = true;
    CallLink(GameLinks::Get().hideHudWidgets);
    AudioControl::Instance()->StopMusic();
    StartTask(ComboRewardSequence::Run(*this));
}

void GameCombo::MergeRewardDuck(GameObject* ball) {
    RewardDuck* duck = ball ? ball->GetBehaviour<RewardDuck>() : nullptr;
    if (!duck) return;
    // Scored before the duck is removed, so the points are complete when Run finds the list empty.
    // The smoke's position is likewise read while the duck is still in place.
    UpdateRewardScore(1);
    GameControl::Instance()->CreateSmoke(ball->WorldPosition());
    duck->Remove();
    AudioControl::Instance()->PlaySound_MergeDuck();
}

void GameCombo::RemoveRewardDuck(RewardDuck* duck) {
    // Also forgets any duck given back some other way.
    std::erase_if(rewardDucks, [duck](const PoolRef<RewardDuck>& r) { return !r.Get() || r.Is(duck); });
}

bool GameCombo::HasRewardDucks() const {
    return std::any_of(rewardDucks.begin(), rewardDucks.end(), [](const PoolRef<RewardDuck>& r) { return r.Get(); });
}

std::vector<RewardDuck*> GameCombo::RewardDucks() const {
    std::vector<RewardDuck*> live;
    for (const PoolRef<RewardDuck>& r : rewardDucks)
        if (RewardDuck* duck = r.Get()) live.push_back(duck);
    return live;
}

void GameCombo::UpdateRewardScore(int v) {
    comboRewardScore += v;
    hud.ShowRewardScore(comboRewardScore);
}

void GameCombo::ComboRewardOverUi() {
    hud.RevealRow();
    CallLink(GameLinks::Get().showHudWidgets);
}

void GameCombo::ComboRewardOver() {
    // The score is reported now because Settlement counts it down to 0. The mode and the pond are
    // called while isComboRewarding is still true.
    CallLink(GameLinks::Get().updateComboRewardScoreAch, comboRewardScore);
    ComboRewardOverUi();
    Mode().ComboRewardOver();
    BallControl::Instance()->ComboRewardOver();
    isComboRewarding = false;
    hud.rewarding = false;
    comboCount = 0;
    comboRewardProgress = 0;
    comboTime = 0;
    hud.ShowSliders(0, 0);
    StartTask(ComboRewardSequence::Settlement(*this));
}

}  // namespace fm
