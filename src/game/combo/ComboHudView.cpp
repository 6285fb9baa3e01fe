/*
 * Turns the combo's numbers into what the HUD displays, holding references to its parts and no
 * counts of its own. Bind must run first, since it finds the parts and records where the row sits;
 * until then the references are empty and the calls show nothing. ShowSliders drives the row's
 * visibility through ShowProgress and HideProgress, while AnchorRow and SetRowScale move and swell
 * it for the celebration. The stored scale then tells ShowProgress whether the row has to be put
 * back.
 */
#include "game/combo/ComboHudView.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

#include "engine/GameObject.h"
#include "engine/ObjectFind.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "game/combo/CombProgressSlider.h"

namespace fm {

int ComboHudView::Bind(GameObject* hud, GameObject* numbers) {
    uiContainer = numbers;
    if (!hud) return static_cast<int>(comboRewardProgressSliders.size());
    auto find = [hud](const char* name) { return FindDescendant(hud, name); };
    comboRewardProgressContainer = find("ComboRewardProgress");
    comboAchieveTip = find("ComboAchieveTip");
    waitRewardEffect = find("WaitRewardEffect");
    if (GameObject* text = find("RewardScoreText")) rewardScoreText = text->GetBehaviour<UiText>();
    if (GameObject* label = find("ComboLabel")) comboLabel = label->GetBehaviour<UiText>();
    comboRewardProgressSliders.clear();
    // Indices are tried from 0 until one is missing, so a row with sliders 0, 1 and 3 binds two.
    if (comboRewardProgressContainer)
        for (int i = 0;; ++i) {
            GameObject* o = FindDescendant(comboRewardProgressContainer.Get(), fmt::format("ComboProgressSlider_{}", i));
            if (!o) break;
            CombProgressSlider* slider = o->GetBehaviour<CombProgressSlider>();
            if (!slider) slider = o->AddBehaviour<CombProgressSlider>();
            comboRewardProgressSliders.emplace_back(slider);
        }
    // The row's place at scene start; the celebration moves it and ShowProgress brings it back.
    if (comboRewardProgressContainer)
        if (auto* rect = comboRewardProgressContainer->GetBehaviour<UiRect>())
            comboRewardProgressDefaultPos = rect->AnchoredPosition();
    comboRewardProgressTipPos = {0, 350};
    return static_cast<int>(comboRewardProgressSliders.size());
}

// With 4 sliders, progress 2 and remainder 0.5 give 1, 1, 0.5, 0. At progress 4 or more the whole
// row is full and the remainder is ignored, which also keeps the index inside the list.
void ComboHudView::ShowSliders(int progress, float remainder) {
    if ((remainder != 0 || progress != 0) && !RowShown()) ShowProgress();
    int sliders = static_cast<int>(comboRewardProgressSliders.size());
    auto fill = [this](int i, float value) {
        if (CombProgressSlider* slider = comboRewardProgressSliders[static_cast<size_t>(i)].Get()) slider->UpdateValue(value);
    };
    for (int i = 0; i < std::min(progress, sliders); ++i) fill(i, 1);
    if (progress < sliders) {
        fill(progress, remainder);
        for (int i = progress + 1; i < sliders; ++i) fill(i, 0);
    }
    if (progress == 0 && remainder == 0) HideProgress();
}

// The comparison is strict: a total of 3 turns on indices 0 to 2 and turns the rest off.
void ComboHudView::SetSlidersActive(float total) {
    for (size_t i = 0; i < comboRewardProgressSliders.size(); ++i)
        if (CombProgressSlider* slider = comboRewardProgressSliders[i].Get())
            slider->gameObject()->SetActive(total > static_cast<float>(i));
}

bool ComboHudView::RowShown() const { return comboRewardProgressContainer && comboRewardProgressContainer->ActiveSelf(); }

void ComboHudView::AnchorRow(Vec2 anchor, Vec2 position) {
    if (!comboRewardProgressContainer) return;
    if (auto* rect = comboRewardProgressContainer->GetBehaviour<UiRect>()) {
        rect->SetAnchors(anchor, anchor);
        rect->pivot = anchor;
        rect->SetAnchoredPosition(position);
    }
}

// Remembers the scale even when the row is missing, because ShowProgress reads the stored value
// and not the object's.
void ComboHudView::SetRowScale(float scale) {
    comboRewardProgressContainerScaleSize = {scale, scale};
    if (comboRewardProgressContainer) comboRewardProgressContainer->localScale = comboRewardProgressContainerScaleSize;
}

void ComboHudView::ShowProgress() {
    if (!comboRewardProgressContainer) return;
    comboRewardProgressContainer->SetActive(true);
    if (!rewarding) ShowAchieveTip(false);
    // A stored scale other than exactly 1 means a celebration has moved the row. Position and
    // scale are restored together, so the next call skips this.
    if (comboRewardProgressContainerScaleSize.x != 1.0f) {
        AnchorRow({0, 1}, comboRewardProgressDefaultPos);
        SetRowScale(1);
    }
}

void ComboHudView::HideProgress() {
    if (comboRewardProgressContainer) comboRewardProgressContainer->SetActive(false);
    // The celebration's tip goes with the row it celebrated; it must not linger until the next chain.
    ShowAchieveTip(false);
}

void ComboHudView::ShowComboCount(int count) {
    // A single rescue is no chain yet, so counts 0 and 1 show the plain label.
    if (UiText* label = comboLabel.Get()) label->SetText(count >= 2 ? TextFormat("combo.chain", count) : Text("combo.progress"));
}

void ComboHudView::RevealRow() {
    if (comboRewardProgressContainer) comboRewardProgressContainer->SetActive(true);
}

void ComboHudView::ShowAchieveTip(bool shown) {
    if (comboAchieveTip) comboAchieveTip->SetActive(shown);
}

void ComboHudView::ShowWaitEffect(bool shown) {
    if (waitRewardEffect) waitRewardEffect->SetActive(shown);
}

void ComboHudView::ShowRewardScore(int score) {
    if (!rewardScoreText) return;
    if (!rewardScoreText->gameObject()->ActiveSelf()) rewardScoreText->gameObject()->SetActive(true);
    rewardScoreText->SetText(std::to_string(score));
}

void ComboHudView::HideRewardScore() {
    if (rewardScoreText) rewardScoreText->gameObject()->SetActive(false);
}

}  // namespace fm
