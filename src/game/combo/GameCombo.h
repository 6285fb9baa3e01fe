#pragma once
// Counts rescues made in quick succession. Every rescue reopens a short window; each multiple of
// comboToUpdateProgressUnit fills one slider of the HUD's row, and a full row starts the combo reward:
// the pond is cleared, a grid of reward ducks falls in, every tap on one is a reward point, and the
// points are paid into the score in small steps when the last reward duck is gone.
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Task.h"

namespace fm {

class CombProgressSlider;
class GameObject;
class RewardDuck;
class UiText;

class GameCombo : public Behaviour {
public:
    // Settings.
    float comboWaitTime = 0.5f;
    int comboToUpdateProgressUnit = 6;
    int rewardDuckCount = 120;
    float rewardDuckInterval = 2.0f;
    std::string rewardDuckTemplate = "Duck_Reward";
    std::string comboTextTemplate = "ComboText";

    // The HUD's parts (bound by BindHud).
    GameObject* uiContainer = nullptr;
    GameObject* comboRewardProgressContainer = nullptr;
    GameObject* comboAchieveTip = nullptr;
    std::vector<CombProgressSlider*> comboRewardProgressSliders;
    GameObject* waitRewardEffect = nullptr;
    UiText* rewardScoreText = nullptr;

    // Fixed waits, in seconds.
    const float waitComboProgressScale = 0.015f;
    const float waitComboProgressTip = 1.0f;
    const float waitToCreateRewarDuck = 1.5f;
    const float waitSettlement = 0.5f;
    const float waitCalcRewardScore = 0.05f;
    const float waitPlayGameBgm = 3.0f;
    const Vec2 Vector2Middle{0.5f, 0.5f};

    // State.
    float comboTime = 0;
    int comboCount = 0;
    int comboRewardProgress = 0;
    float comboRewardProgressTotal = 0;
    int comboRewardScore = 0;
    std::vector<RewardDuck*> rewardDucks;
    bool isComboRewarding = false;
    bool isComboSettlement = false;
    bool isInit = false;
    bool isHaveRewared = false;
    bool isForce = false;
    Vec2 comboRewardProgressDefaultPos;
    Vec2 comboRewardProgressTipPos{0, 350};
    Vec2 comboRewardProgressContainerScaleSize{1, 1};

    int ComboToUpdateProgressUnit() const { return comboToUpdateProgressUnit; }
    bool IsComboRewarding() const { return isComboRewarding; }
    bool IsComboSettlement() const { return isComboSettlement; }
    int ComboRewardProgress() const { return comboRewardProgress; }
    bool IsInit() const { return isInit; }

    // Finds the HUD's combo parts by name under `hud`: "ComboRewardProgress" (the row, holding the
    // sliders "ComboProgressSlider_0".. in order), "ComboAchieveTip", "WaitRewardEffect" and
    // "RewardScoreText"; floating combo numbers go under `numbers`.
    void BindHud(GameObject* hud, GameObject* numbers);
    void ReadFields(JsonReader& fields) override;
    void Start() override;
    void Update(float dt) override;

    void Init(bool _isHaveRewared, int _comboRewardProgressTotal, int _comboToUpdateProgressUnit);
    void Combo(Vec2 pos, float addComboWaitTime);
    void MergeRewardDuck(GameObject* ball);
    void RemoveRewardDuck(RewardDuck* duck);
    void GameOver() { isInit = false; }
    void ShowRewardProgressForce();
    void HideRewardProgressForce();
    void ResetCombo();
    void ClearCombo();
    void AddComboRewardProgress(int v);
    void UpdateComboRewardProgress(int v);
    void UpdateComboRewardProgressUi();

private:
    void UpdateComboRewardProgressSliderUi(int progress, float remainder);
    void ShowComboProgress();
    void HideComboProgress();
    void GetComboReward();
    void ComboRewardOver();
    void ComboRewardOverUi();
    void UpdateRewardScore(int v);
    void SetRowScale(float scale);
    void AnchorRow(Vec2 anchor, Vec2 position);
    Task<void> ShowComboText(int count, Vec2 worldPos, bool isChange);
    Task<void> RewardSequence();
    Task<void> CreateRewardDuck(Vec2 pos);
    Task<void> Settlement();

    // Shows the running chain ("连击 ×N") on the row's label, or the label's name outside a chain.
    void ShowComboCount();

    // The row's scale at the height of the celebration: 300 units wide, so it stays well inside the screen.
    static constexpr float kFullRowScale = 2.6f;
    UiText* comboLabel_ = nullptr;
    bool sceneStarted_ = false;
    // Reward ducks of the running reward still to be waited for: those that could not be made are taken
    // off, so the reward goes on without them while the setting stays as it is for the next reward.
    int rewardDucksAwaited_ = 0;
};

}  // namespace fm
