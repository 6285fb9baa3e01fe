#pragma once
// Counts rescues made in quick succession. Every rescue reopens a short window; each multiple of
// comboToUpdateProgressUnit fills one slider of the HUD's row, and a full row starts the combo reward:
// the pond is cleared, a grid of reward ducks falls in, every tap on one is a reward point, and the
// points are paid into the score in small steps when the last reward duck is gone.
// The counting is here; the HUD's look is ComboHudView (`hud`), the reward's steps ComboRewardSequence.
#include <string>
#include <vector>

#include "data/PoolRef.h"
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "game/combo/ComboHudView.h"
#include "engine/Task.h"

namespace fm {

class GameObject;
class RewardDuck;

class GameCombo : public Behaviour {
public:
    // Settings.
    float comboWaitTime = 0.5f;
    int comboToUpdateProgressUnit = 6;
    int rewardDuckCount = 120;
    float rewardDuckInterval = 2.0f;
    std::string rewardDuckTemplate = "Duck_Reward";
    std::string comboTextTemplate = "ComboText";

    // The HUD's parts and how they look (bound by BindHud).
    ComboHudView hud;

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
    // The reward ducks in the pond, pooled: each leaves the list as it is given back.
    std::vector<PoolRef<RewardDuck>> rewardDucks;
    bool isComboRewarding = false;
    bool isComboSettlement = false;
    bool isInit = false;
    bool isHaveRewared = false;
    bool isForce = false;

    int ComboToUpdateProgressUnit() const { return comboToUpdateProgressUnit; }
    bool IsComboRewarding() const { return isComboRewarding; }
    bool IsComboSettlement() const { return isComboSettlement; }
    int ComboRewardProgress() const { return comboRewardProgress; }
    bool IsInit() const { return isInit; }

    // Gives the view its parts (see ComboHudView::Bind); the row's sliders make the reward's total.
    void BindHud(GameObject* hudRoot, GameObject* numbers);
    void ReadFields(JsonReader& fields) override;
    void Start() override;
    void Update(float dt) override;

    void Init(bool _isHaveRewared, int _comboRewardProgressTotal, int _comboToUpdateProgressUnit);
    void Combo(Vec2 pos, float addComboWaitTime);
    void MergeRewardDuck(GameObject* ball);
    void RemoveRewardDuck(RewardDuck* duck);
    // The reward ducks in the pond now, in the order they came; whether there is any (asked each frame).
    std::vector<RewardDuck*> RewardDucks() const;
    bool HasRewardDucks() const;
    void GameOver() { isInit = false; }
    void ShowRewardProgressForce();
    void HideRewardProgressForce();
    void UpdateComboRewardProgress(int v);
    void UpdateComboRewardProgressUi();

private:
    friend class ComboRewardSequence;
    void GetComboReward();
    void ComboRewardOver();
    void ComboRewardOverUi();
    void UpdateRewardScore(int v);
    Task<void> ShowComboText(int count, Vec2 worldPos, bool isChange);

    // Shows the running chain ("连击 ×N") on the row's label, or the label's name outside a chain.
    void ShowComboCount();

    // The row's scale at the height of the celebration: 300 units wide, so it stays well inside the screen.
    static constexpr float kFullRowScale = 2.6f;
    bool sceneStarted_ = false;
    // Reward ducks of the running reward still to be waited for: those that could not be made are taken
    // off, so the reward goes on without them while the setting stays as it is for the next reward.
    int rewardDucksAwaited_ = 0;
};

}  // namespace fm
