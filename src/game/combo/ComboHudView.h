#pragma once
// The combo's look on the HUD: the row of sliders (each a step of comboToUpdateProgressUnit rescues),
// the celebration tip, the wait effect before the reward ducks fall, and the reward points. It only
// shows what the combo tells it; the counting stays in GameCombo. Its parts are objects of the HUD's
// tree, held as checked references; a missing part is simply not shown.
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"

namespace fm {

class CombProgressSlider;
class UiText;

class ComboHudView {
public:
    ObjectRef uiContainer;  // where the floating combo numbers go
    ObjectRef comboRewardProgressContainer;
    ObjectRef comboAchieveTip;
    std::vector<Ref<CombProgressSlider>> comboRewardProgressSliders;
    ObjectRef waitRewardEffect;
    Ref<UiText> rewardScoreText;
    Vec2 comboRewardProgressDefaultPos;
    Vec2 comboRewardProgressTipPos{0, 350};
    Vec2 comboRewardProgressContainerScaleSize{1, 1};
    Ref<UiText> comboLabel;  // the row's label: "连击 ×N" during a chain
    // Set by the combo while its reward runs: the chain that starts it shows the row, and the reward's
    // own tip must stay.
    bool rewarding = false;

    // Finds the parts by name under `hud`: "ComboRewardProgress" (the row, holding the sliders
    // "ComboProgressSlider_0".. in order), "ComboAchieveTip", "WaitRewardEffect" and "RewardScoreText";
    // floating combo numbers go under `numbers`. Returns the number of sliders.
    int Bind(GameObject* hud, GameObject* numbers);

    // Sliders below `progress` full, the one at `progress` at `remainder`, the rest empty; the row shows
    // while there is something to show and hides when both are 0.
    void ShowSliders(int progress, float remainder);
    // Only the first `total` sliders take part.
    void SetSlidersActive(float total);
    void ShowProgress();
    void HideProgress();
    // The row shows again as it is (after the reward), without being put back in place.
    void RevealRow();
    bool RowShown() const;
    // The celebration: the row moves to the middle and swells.
    void AnchorRow(Vec2 anchor, Vec2 position);
    void SetRowScale(float scale);
    void ShowAchieveTip(bool shown);
    void ShowWaitEffect(bool shown);
    void ShowRewardScore(int score);
    // The running chain on the row's label, or the label's name outside a chain.
    void ShowComboCount(int count);
    void HideRewardScore();
};

}  // namespace fm
