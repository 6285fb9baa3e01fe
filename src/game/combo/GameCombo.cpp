#include "game/combo/GameCombo.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "data/GameData.h"
#include "data/ObjectPool.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/widgets/UiFind.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "game/pond/BallControl.h"
#include "game/combo/CombProgressSlider.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "game/bodies/RewardDuck.h"
#include "game/pond/WallControl.h"
#include "services/OnlineControl.h"
#include "ui/AudioControl.h"
#include "ui/EffectText.h"
#include "ui/GameUi.h"

namespace fm {
namespace {

IGameMode& Mode() { return GameControl::Instance()->CurrentMode(); }

}  // namespace

void GameCombo::ReadFields(JsonReader& fields) {
    comboWaitTime = fields.Float("comboWaitTime", comboWaitTime);
    comboToUpdateProgressUnit = fields.Int("comboToUpdateProgressUnit", comboToUpdateProgressUnit);
    rewardDuckCount = fields.Int("rewardDuckCount", rewardDuckCount);
    rewardDuckInterval = fields.Float("rewardDuckInterval", rewardDuckInterval);
    rewardDuckTemplate = fields.String("rewardDuckTemplate", rewardDuckTemplate);
    comboTextTemplate = fields.String("comboTextTemplate", comboTextTemplate);
    if (comboToUpdateProgressUnit < 1) fields.Fail("comboToUpdateProgressUnit", "must be at least 1");
    if (rewardDuckInterval <= 0) fields.Fail("rewardDuckInterval", "must be above 0");
}

void GameCombo::BindHud(GameObject* hud, GameObject* numbers) {
    uiContainer = numbers;
    if (!hud) return;
    auto find = [hud](const char* name) { return FindDescendant(hud, name); };
    comboRewardProgressContainer = find("ComboRewardProgress");
    comboAchieveTip = find("ComboAchieveTip");
    waitRewardEffect = find("WaitRewardEffect");
    if (GameObject* text = find("RewardScoreText")) rewardScoreText = text->GetBehaviour<UiText>();
    if (GameObject* label = find("ComboLabel")) comboLabel_ = label->GetBehaviour<UiText>();
    comboRewardProgressSliders.clear();
    if (comboRewardProgressContainer)
        for (int i = 0;; ++i) {
            GameObject* o = FindDescendant(comboRewardProgressContainer, fmt::format("ComboProgressSlider_{}", i));
            if (!o) break;
            CombProgressSlider* slider = o->GetBehaviour<CombProgressSlider>();
            if (!slider) slider = o->AddBehaviour<CombProgressSlider>();
            comboRewardProgressSliders.push_back(slider);
        }
    // The row's place at scene start; the celebration moves it and ShowComboProgress brings it back.
    if (comboRewardProgressContainer)
        if (auto* rect = comboRewardProgressContainer->GetBehaviour<UiRect>())
            comboRewardProgressDefaultPos = rect->AnchoredPosition();
    comboRewardProgressTipPos = {0, 350};
    comboRewardProgressTotal = static_cast<float>(comboRewardProgressSliders.size());
}

void GameCombo::Start() { sceneStarted_ = true; }

void GameCombo::Init(bool _isHaveRewared, int _comboRewardProgressTotal, int _comboToUpdateProgressUnit) {
    comboRewardScore = 0;
    isHaveRewared = _isHaveRewared;
    isInit = true;
    isComboRewarding = false;
    isComboSettlement = false;
    if (_comboRewardProgressTotal != -1) comboRewardProgressTotal = static_cast<float>(_comboRewardProgressTotal);
    for (size_t i = 0; i < comboRewardProgressSliders.size(); ++i)
        comboRewardProgressSliders[i]->gameObject()->SetActive(comboRewardProgressTotal > static_cast<float>(i));
    if (_comboToUpdateProgressUnit != -1) comboToUpdateProgressUnit = std::max(1, _comboToUpdateProgressUnit);
    comboCount = 0;
    comboRewardProgress = 0;
    comboTime = 0;
    UpdateComboRewardProgressSliderUi(0, 0);
}

void GameCombo::Update(float dt) {
    if (!GameControl::Instance()->IsRun() || isForce || comboTime <= 0) return;
    comboTime -= dt;
    if (comboTime <= 0 && !isComboRewarding) {
        comboCount = 0;
        ShowComboCount();
        UpdateComboRewardProgressSliderUi(comboRewardProgress, 0);
    }
}

void GameCombo::Combo(Vec2 pos, float addComboWaitTime) {
    comboTime = Mode().ComboWaitTime(comboWaitTime + addComboWaitTime);
    comboCount += 1;
    ShowComboCount();
    if (comboCount < 2) return;
    bool isStep = comboCount % comboToUpdateProgressUnit == 0;
    App::Current().GetScheduler().Spawn(ShowComboText(comboCount, {pos.x, pos.y + 1}, isStep));
    Mode().ShowComboCount(comboCount, pos);
    OnlineControl::Instance()->UpdateComboCountAch(comboCount);
    if (!isHaveRewared) return;
    int r = comboCount % comboToUpdateProgressUnit;
    if (r == 0) {
        comboRewardProgress += 1;
        if (static_cast<float>(comboRewardProgress) == comboRewardProgressTotal) GetComboReward();
    }
    UpdateComboRewardProgressSliderUi(comboRewardProgress, static_cast<float>(r) / static_cast<float>(comboToUpdateProgressUnit));
}

Task<void> GameCombo::ShowComboText(int count, Vec2 worldPos, bool isChange) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(comboTextTemplate, uiContainer);
    if (!go) co_return;  // the pool logged why
    if (auto* text = go->GetBehaviour<EffectText>()) text->Init(count, worldPos, isChange);
}

void GameCombo::UpdateComboRewardProgressSliderUi(int progress, float remainder) {
    bool rowShown = comboRewardProgressContainer && comboRewardProgressContainer->ActiveSelf();
    if ((remainder != 0 || progress != 0) && !rowShown) ShowComboProgress();
    int sliders = static_cast<int>(comboRewardProgressSliders.size());
    for (int i = 0; i < std::min(progress, sliders); ++i) comboRewardProgressSliders[i]->UpdateValue(1);
    if (progress < sliders) {
        comboRewardProgressSliders[progress]->UpdateValue(remainder);
        for (int i = progress + 1; i < sliders; ++i) comboRewardProgressSliders[i]->UpdateValue(0);
    }
    if (progress == 0 && remainder == 0) HideComboProgress();
}

void GameCombo::AnchorRow(Vec2 anchor, Vec2 position) {
    if (!comboRewardProgressContainer) return;
    if (auto* rect = comboRewardProgressContainer->GetBehaviour<UiRect>()) {
        rect->SetAnchors(anchor, anchor);
        rect->pivot = anchor;
        rect->SetAnchoredPosition(position);
    }
}

void GameCombo::SetRowScale(float scale) {
    comboRewardProgressContainerScaleSize = {scale, scale};
    if (comboRewardProgressContainer) comboRewardProgressContainer->localScale = comboRewardProgressContainerScaleSize;
}

void GameCombo::ShowComboProgress() {
    if (!comboRewardProgressContainer) return;
    comboRewardProgressContainer->SetActive(true);
    // The chain that starts the reward shows the row too; the reward's own tip stays.
    if (comboAchieveTip && !isComboRewarding) comboAchieveTip->SetActive(false);
    if (comboRewardProgressContainerScaleSize.x != 1.0f) {
        AnchorRow({0, 1}, comboRewardProgressDefaultPos);
        SetRowScale(1);
    }
}

void GameCombo::HideComboProgress() {
    if (comboRewardProgressContainer) comboRewardProgressContainer->SetActive(false);
    // The celebration's tip goes with the row it celebrated; it must not linger until the next chain.
    if (comboAchieveTip) comboAchieveTip->SetActive(false);
}

void GameCombo::ShowComboCount() {
    if (!comboLabel_) return;
    comboLabel_->SetText(comboCount >= 2 ? fmt::format("连击 ×{}", comboCount) : std::string("连击进度"));
}

void GameCombo::ShowRewardProgressForce() {
    isForce = true;
    ShowComboProgress();
}

void GameCombo::HideRewardProgressForce() {
    isForce = false;
    HideComboProgress();
}

void GameCombo::ResetCombo() {
    comboCount = 0;
    comboRewardProgress = 0;
    comboTime = 0;
    UpdateComboRewardProgressUi();
}

void GameCombo::ClearCombo() {
    comboCount = 0;
    UpdateComboRewardProgressUi();
}

void GameCombo::AddComboRewardProgress(int v) { UpdateComboRewardProgress(comboRewardProgress + v); }

void GameCombo::UpdateComboRewardProgress(int v) {
    comboRewardProgress = v;
    if (static_cast<float>(comboRewardProgress) == comboRewardProgressTotal) GetComboReward();
    UpdateComboRewardProgressUi();
}

void GameCombo::UpdateComboRewardProgressUi() {
    UpdateComboRewardProgressSliderUi(comboRewardProgress, static_cast<float>(comboCount % comboToUpdateProgressUnit) /
                                                               static_cast<float>(comboToUpdateProgressUnit));
}

void GameCombo::GetComboReward() {
    isComboRewarding = true;
    GameUi::Instance()->HideUi();
    AudioControl::Instance()->StopMusic();
    App::Current().GetScheduler().Spawn(RewardSequence());
}

Task<void> GameCombo::RewardSequence() {
    Ref<GameCombo> self(this);
    AudioControl::Instance()->PlaySound_ComboReach();
    AnchorRow(Vector2Middle, comboRewardProgressTipPos);
    SetRowScale(1);
    if (comboAchieveTip) comboAchieveTip->SetActive(true);
    GameData::Instance()->UpdateTotalComboRewardCount();

    // The row swells toward the middle of the screen while the tip is shown, to nearly the screen's width.
    float scale = 1.2f;
    SetRowScale(scale);
    co_await WaitSeconds{waitComboProgressScale};
    while (self && scale < kFullRowScale) {
        scale += 0.2f;
        SetRowScale(scale);
        co_await WaitSeconds{waitComboProgressScale};
    }
    co_await WaitSeconds{waitComboProgressTip};
    if (!self) co_return;

    Mode().ComboReward();
    co_await BallControl::Instance()->ComboReward();
    if (!self) co_return;

    HideComboProgress();
    if (waitRewardEffect) waitRewardEffect->SetActive(true);
    WallControl* walls = WallControl::Instance();
    // A grid centred across the pond: a column every interval across the width, the spare width split.
    float width = walls->RightWallPos().x - walls->LeftWallPos().x;
    int columns = std::max(1, static_cast<int>(std::ceil(width / rewardDuckInterval)));
    float left = walls->LeftWallPos().x + (width - static_cast<float>(columns - 1) * rewardDuckInterval) / 2;
    float right = left + static_cast<float>(columns) * rewardDuckInterval - rewardDuckInterval / 2;
    Vec2 p{left, walls->TopWallPos().y + rewardDuckInterval};
    rewardDucksAwaited_ = rewardDuckCount;
    for (int i = 0; i < rewardDuckCount; ++i) {
        App::Current().GetScheduler().Spawn(CreateRewardDuck(p));
        p.x += rewardDuckInterval;
        if (p.x >= right) {
            p.x = left;
            p.y += rewardDuckInterval;
        }
    }
    AudioControl::Instance()->PlayMusic_Reward();
    co_await WaitSeconds{waitToCreateRewarDuck};
    if (!self) co_return;

    if (waitRewardEffect) waitRewardEffect->SetActive(false);
    while (self && static_cast<int>(rewardDucks.size()) < rewardDucksAwaited_) co_await NextFrame{};
    if (!self) co_return;
    for (RewardDuck* duck : std::vector<RewardDuck*>(rewardDucks)) duck->StartRun();
    while (self && !rewardDucks.empty()) co_await NextFrame{};
    if (!self) co_return;
    ComboRewardOver();
}

Task<void> GameCombo::CreateRewardDuck(Vec2 pos) {
    Ref<GameCombo> self(this);
    GameObject* go = co_await ObjectPool::Instance()->Pop(rewardDuckTemplate, GameControl::Instance()->BallContainer());
    RewardDuck* duck = go ? go->GetBehaviour<RewardDuck>() : nullptr;
    if (!duck) {
        if (go) {
            Log::Error("template \"{}\" has no RewardDuck; given back", rewardDuckTemplate);
            ObjectPool::Instance()->push(go);
        }
        // Without it the reward would wait for ever for its last duck; count it as gone at once.
        if (self) rewardDucksAwaited_ = std::max(0, rewardDucksAwaited_ - 1);
        co_return;
    }
    if (!self) co_return;
    go->SetWorldPosition(pos);
    duck->Init();
    rewardDucks.push_back(duck);
}

void GameCombo::MergeRewardDuck(GameObject* ball) {
    RewardDuck* duck = ball ? ball->GetBehaviour<RewardDuck>() : nullptr;
    if (!duck) return;
    UpdateRewardScore(1);
    GameControl::Instance()->CreateSmoke(ball->WorldPosition());
    duck->Remove();
    AudioControl::Instance()->PlaySound_MergeDuck();
}

void GameCombo::RemoveRewardDuck(RewardDuck* duck) {
    rewardDucks.erase(std::remove(rewardDucks.begin(), rewardDucks.end(), duck), rewardDucks.end());
}

void GameCombo::UpdateRewardScore(int v) {
    comboRewardScore += v;
    if (!rewardScoreText) return;
    if (!rewardScoreText->gameObject()->ActiveSelf()) rewardScoreText->gameObject()->SetActive(true);
    rewardScoreText->SetText(std::to_string(comboRewardScore));
}

void GameCombo::ComboRewardOverUi() {
    if (comboRewardProgressContainer) comboRewardProgressContainer->SetActive(true);
    GameUi::Instance()->ShowUi();
}

void GameCombo::ComboRewardOver() {
    OnlineControl::Instance()->UpdateComboRewardScoreAch(comboRewardScore);
    ComboRewardOverUi();
    Mode().ComboRewardOver();
    BallControl::Instance()->ComboRewardOver();
    isComboRewarding = false;
    comboCount = 0;
    comboRewardProgress = 0;
    comboTime = 0;
    UpdateComboRewardProgressSliderUi(0, 0);
    App::Current().GetScheduler().Spawn(Settlement());
}

Task<void> GameCombo::Settlement() {
    Ref<GameCombo> self(this);
    isComboSettlement = true;
    co_await WaitSeconds{waitSettlement};
    while (self && comboRewardScore > 0) {
        int taken = comboRewardScore >= 3 ? 2 : 1;
        UpdateRewardScore(-taken);
        GameControl::Instance()->GetScore(taken, 1);
        co_await WaitSeconds{waitCalcRewardScore};
    }
    if (!self) co_return;
    if (rewardScoreText) rewardScoreText->gameObject()->SetActive(false);
    co_await WaitSeconds{waitPlayGameBgm};
    if (!self) co_return;
    if (!GameControl::Instance()->IsOver()) {
        AudioControl::Instance()->PlayMusic_GameBgm();
        Mode().ComboRewardSettlement_PlayMusic_GameBgm();
    }
    isComboSettlement = false;
}

}  // namespace fm
