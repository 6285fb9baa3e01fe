/*
 * Drives the in-game score display and the slow-motion tint. UpdateScoreText sets the number to
 * roll to and raises the target step; Update then moves the text size towards that step, and
 * SetScale decides at each whole step whether to hold, shrink further or stop. The phases are told
 * apart by isScale, scaleDir and waitTime, so these have to change together. Awake finds the parts
 * and calls Setup, which leaves the display hidden until Show.
 */
#include "screens/GameUi.h"

#include <algorithm>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/pond/WallControl.h"
#include "ui/MenuWidgets.h"
#include "ui/ScreenBands.h"
#include "screens/SettingsMenu.h"
#include "ui/UiMgr.h"

namespace fm {

void GameUi::Awake() {
    GameObject* root = gameObject();
    // Made without its layout (a test's bare display): nothing to find, nothing to lay over.
    if (!root->GetBehaviour<UiRect>()) return;
    contaienr = root;
    uiContainer = FindWidgetObject(root, "UiContainer");
    scoreText = FindWidget<UiText>(root, "ScoreText");
    scoreBg_ = FindWidgetObject(root, "ScoreBg");
    setttingsBtn = FindWidget<UiButton>(root, "SettingsBtn");
    propEffectBg = FindWidget<UiImage>(root, "PropEffectBg");
    Setup();
    // Floating numbers sit above the display and outside it, so hiding the display does not strand them.
    GameControl* game = GameControl::Instance();
    GameObject* numbers = root->GetScene().CreateObject("UiEffectContainer", root->Parent());
    numbers->AddBehaviour<UiRect>()->Stretch();
    game->uiEffectContainer = numbers;
    // The combo's slider row, tip and reward points live in the display's layout.
    game->GetGameCombo()->BindHud(root, numbers);
}

void GameUi::Setup() {
    if (setttingsBtn) KeepConnection(setttingsBtn->onClick.Add([this] { OpenSettingsMenu(); }));
    Hide();
    if (scaleSizes.size() < 2) {
        Log::Error("the score text needs at least two sizes; it keeps one size");
        // A single size of 1.2 becomes two of 1.2: the text never changes size, but maxScaleIndex
        // is 1 and can be divided by in Update.
        scaleSizes.resize(2, scaleSizes.empty() ? 1.0f : scaleSizes.front());
    }
    // Steps without a colour of their own become white, so one index is valid for both lists in
    // SetScale.
    if (scaleColors.size() < scaleSizes.size()) scaleColors.resize(scaleSizes.size(), Color{1, 1, 1, 1});
    maxScaleIndex = static_cast<int>(scaleSizes.size()) - 1;
    minSize = scaleSizes.front();
    maxSize = scaleSizes.back();
    sizeDist = maxSize - minSize;
    if (propEffectBg) {
        // The layout's tint is remembered here; later only its alpha is varied.
        propEffectColor = propEffectBg->color;
        propEffectBg->SetEnabled(false);
    }
    if (scoreText) currentColor = scoreText->color;
}

void GameUi::Show() {
    if (contaienr) contaienr->SetActive(true);
    // The pond starts below the display's band, on whatever screen the game starts on.
    ScreenBands bands = ScreenBands::Current();
    WallControl::Instance()->SetScreenInsets(bands.PondTopInset(), bands.PondBottomInset());
    targetScaleIndex = 0;
    currentScaleSize = {1, 1};
}

void GameUi::Hide() {
    if (contaienr) contaienr->SetActive(false);
}

void GameUi::ShowUi() {
    if (uiContainer) uiContainer->SetActive(true);
}

// Switches only the inner container, while Hide switches off the whole display.
void GameUi::HideUi() {
    if (uiContainer) uiContainer->SetActive(false);
}

void GameUi::UpdateScoreText(int score) {
    scoreRoll_.SetTarget(score);
    if (scoreText) scoreText->SetText(std::to_string(scoreRoll_.Shown()));
    // A gain during the shrinking turns it round from the current size. Clearing waitTime ends a
    // hold early, so growth resumes on the next Update; at the last step the target stays put and
    // the hold simply starts over.
    scaleDir = ScaleDir::Up;
    isScale = true;
    targetScaleIndex = std::min(targetScaleIndex + 1, maxScaleIndex);
    waitTime = 0;
}

void GameUi::RollScore(float dt) {
    if (scoreRoll_.Step(dt) && scoreText) scoreText->SetText(std::to_string(scoreRoll_.Shown()));
}

void GameUi::Update(float dt) {
    RollScore(dt);
    // Comparing with exactly 0 works because waitTime is set to 0 when a hold runs out, never left
    // slightly negative.
    if (isScale && waitTime == 0) {
        scaleTime += dt;
        if (scaleTime < scoreTextScaleSpeed) return;
        // The remainder is dropped, so a frame moves the size by one tenth at most. At 60 frames a
        // second, each longer than 0.012 seconds, a whole step takes about ten frames.
        scaleTime = 0;
        currentScaleIndex += 0.1f * static_cast<float>(scaleDir);
        // With the default sizes, an index of 1.5 gives 1 + 0.45 * 1.5 / 3 = 1.225.
        UpdateTextScale(minSize + sizeDist * currentScaleIndex / static_cast<float>(maxScaleIndex));
        float target = static_cast<float>(targetScaleIndex);
        bool reached = scaleDir == ScaleDir::Up ? currentScaleIndex >= target : currentScaleIndex <= target;
        if (reached) {
            // Snapped to the whole step, so rounding errors from adding tenths do not build up.
            currentScaleIndex = target;
            SetScale(targetScaleIndex);
        }
    } else if (waitTime > 0) {
        waitTime -= dt;
        if (waitTime <= 0) {
            waitTime = 0;
            scaleDir = ScaleDir::Down;
            // isScale is still true here, so the next Update starts shrinking towards this lower
            // step.
            targetScaleIndex = std::max(targetScaleIndex - 1, 0);
        }
    }
}

// The index must lie between 0 and maxScaleIndex; it is not checked. Size moves in tenths, but
// colour changes only here, on whole steps. Only growth is followed by a hold: after holding at
// step 2 the text passes step 1 without a pause, and step 0 ends the animation.
void GameUi::SetScale(int index) {
    UpdateTextScale(scaleSizes[index]);
    currentColor = scaleColors[index];
    if (scoreText) scoreText->color = currentColor;
    if (index == 0) {
        isScale = false;
    } else if (scaleDir == ScaleDir::Up) {
        waitTime = scoreTextScaleWaitTime;
    } else {
        targetScaleIndex = std::max(targetScaleIndex - 1, 0);
    }
}

void GameUi::UpdateTextScale(float size) {
    currentScaleSize = {size, size};
    if (scoreText) scoreText->gameObject()->localScale = currentScaleSize;
    // The plate bounces with the score, a little less, so a gain is felt at the top of the screen too.
    if (scoreBg_) {
        // At the largest default size, 1.45, the plate reaches 1 + 0.45 * 0.35 = 1.1575.
        float plate = 1 + (size - 1) * 0.35f;
        scoreBg_->localScale = {plate, plate};
    }
}

void GameUi::OpenSettingsMenu() { UiMgr::Instance()->ShowMenu<SettingsMenu>(); }

void GameUi::ShowPropEffect() {
    propEffectColor.a = 1;
    if (!propEffectBg) return;
    propEffectBg->SetEnabled(true);
    propEffectBg->color = propEffectColor;
}

// Sets the tint's strength only: 0.4 gives an alpha of 0.4, and 1.5 is held at 1. It does not
// enable the image, so ShowPropEffect has to come first.
void GameUi::UpdatePropEffect(float v) {
    if (!propEffectBg) return;
    // An extended slow motion reports more than 1; the tint cannot be more than opaque.
    propEffectBg->color = {propEffectColor.r, propEffectColor.g, propEffectColor.b, std::clamp(v, 0.0f, 1.0f)};
}

void GameUi::HidePropEffect() {
    if (propEffectBg) propEffectBg->SetEnabled(false);
}

}  // namespace fm
