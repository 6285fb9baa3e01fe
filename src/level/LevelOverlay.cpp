/*
 * Finds the overlay's widgets once in Awake and afterwards writes the values it is given into
 * them. The boss bar has two layers: UpdateBossHp moves the fill at once and notes the new share,
 * while Update lets the strip behind it wait and then slide down to that share. Both work on the
 * same rate, lag and hold fields, so a change to one has to be checked against the other.
 */
#include "level/LevelOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/JsonReader.h"
#include "engine/gfx/Camera.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiSlider.h"
#include "engine/widgets/UiText.h"
#include "ui/MenuWidgets.h"

namespace fm {

void LevelOverlay::ReadFields(JsonReader& fields) {
    // Without the field the built-in colours stay. With it the whole list is replaced, and its
    // length then decides which states UpdateBossHp can colour.
    if (!fields.Has("bossHpColors")) return;
    bossHpColors.clear();
    for (const JsonReader& c : fields.Array("bossHpColors")) bossHpColors.push_back(c.AsColour());
}

void LevelOverlay::Awake() {
    GameObject* root = gameObject();
    // Made without its layout (a test's bare overlay): nothing to find.
    if (!root->GetBehaviour<UiRect>()) return;
    uiContainer = FindWidgetObject(root, "UiContainer");
    hpText = FindWidget<UiText>(root, "HpText");
    armorTextObj = FindWidgetObject(root, "ArmorTextObj");
    armorText = FindWidget<UiText>(root, "ArmorText");
    countdownObj = FindWidgetObject(root, "CountdownObj");
    countdownText = FindWidget<UiText>(root, "CountdownText");
    countdownImg = FindWidget<UiImage>(root, "CountdownImg");
    bossHpObj = FindWidgetObject(root, "BossHpObj");
    bossHpSlide = FindWidget<UiSlider>(root, "BossHpSlide");
    bossHpSlideFillImg = bossHpSlide ? FindWidget<UiImage>(bossHpSlide->gameObject(), "Fill") : nullptr;
    bossHpText = FindWidget<UiText>(root, "BossHpText");
    // Needs the slider and its fill image, so it comes after both lookups; without either of them
    // no strip is made and Update does nothing.
    MakeBossHpLag();
    lifeDangerObj = FindWidgetObject(root, "LifeDangerObj");
    bossWarining = FindWidgetObject(root, "BossWarining");
    SetShown(false);
}

// A light strip under the bar's fill that stays where the life was for a moment and then slides down to
// it: a hit of a few points of hundreds still shows as a chunk bitten off the bar.
void LevelOverlay::MakeBossHpLag() {
    if (!bossHpSlide || !bossHpSlideFillImg) return;
    GameObject* lag = gameObject()->GetScene().CreateObject("Lag", bossHpSlide->gameObject());
    lag->AddBehaviour<UiRect>()->Stretch();
    bossHpLagImg = lag->AddBehaviour<UiImage>();
    bossHpLagImg->SetPicture(bossHpSlideFillImg->Picture());
    bossHpLagImg->color = kBossHpLagColor;
    bossHpLagImg->raycastTarget = false;
    bossHpLagImg->fillMethod = FillMethod::Horizontal;
    bossHpLagImg->fillOrigin = FillOrigin::Left;
    bossHpLagImg->SetFillAmount(1);
    // The strip was added as the newest child, so the fill is moved behind it in the sibling order
    // to be drawn on top; otherwise the strip would cover it.
    bossHpSlideFillImg->gameObject()->SetAsLastSibling();
}

void LevelOverlay::Update(float dt) {
    // The strip only ever moves down here; rises are handled in UpdateBossHp.
    if (!bossHpLagImg || bossHpLag_ <= bossHpRate_) return;
    if (bossHpLagHold_ > 0) {
        bossHpLagHold_ -= dt;
        return;
    }
    // After a drop from 1.0 to 0.9 the strip holds for 0.4 s and then needs 0.1 / 0.25 = 0.4 s to
    // catch up. The max stops it exactly at the real share, however long the frame.
    bossHpLag_ = std::max(bossHpRate_, bossHpLag_ - kBossHpLagSpeed * dt);
    bossHpLagImg->SetFillAmount(bossHpLag_);
}

void LevelOverlay::SetShown(bool shown) {
    if (uiContainer) uiContainer->SetActive(shown);
}

void LevelOverlay::ShowHp(int hp) {
    if (hpText) hpText->SetText(std::to_string(hp));
}

void LevelOverlay::ShowArmor(int armor) {
    if (armorText) armorText->SetText(std::to_string(armor));
    if (armorTextObj && armorTextObj->ActiveSelf() != (armor > 0)) armorTextObj->SetActive(armor > 0);
}

void LevelOverlay::SetLifeDanger(bool danger) {
    if (lifeDangerObj && lifeDangerObj->ActiveSelf() != danger) lifeDangerObj->SetActive(danger);
}

bool LevelOverlay::IsLifeDangerShown() const { return lifeDangerObj && lifeDangerObj->ActiveSelf(); }

void LevelOverlay::SetCountdownShown(bool shown) {
    if (countdownObj) countdownObj->SetActive(shown);
}

void LevelOverlay::ShowCountdown(float seconds) {
    // With 2.3 s left the fill is 0.3 and the text "3"; at exactly 2 s the fill is 0 and the text
    // "2". Negative times count as 0.
    if (countdownImg) countdownImg->SetFillAmount(std::fmod(std::max(seconds, 0.0f), 1.0f));
    if (countdownText) countdownText->SetText(std::to_string(static_cast<int>(std::ceil(std::max(seconds, 0.0f)))));
}

void LevelOverlay::SetBossBarShown(bool shown) {
    if (bossHpObj) bossHpObj->SetActive(shown);
}

// Each call with a share below the strip sets the hold back to its full length, so during a quick
// series of hits the strip waits until the hits pause.
void LevelOverlay::UpdateBossHp(int currentLife, float lifeRate, int state) {
    if (bossHpSlide) bossHpSlide->SetValueWithoutNotify(lifeRate);
    // A rise (a new fight) moves the strip at once; a drop leaves it behind for a moment.
    if (lifeRate >= bossHpLag_) bossHpLag_ = lifeRate;
    else bossHpLagHold_ = kBossHpLagHoldSeconds;
    bossHpRate_ = lifeRate;
    if (bossHpLagImg) bossHpLagImg->SetFillAmount(bossHpLag_);
    if (bossHpText) bossHpText->SetText(std::to_string(currentLife));
    // A state without a colour keeps the previous colours; the bar and the number are already up
    // to date by then.
    if (state < 0 || state >= static_cast<int>(bossHpColors.size())) return;
    if (bossHpText) bossHpText->color = bossHpColors[state];
    if (bossHpSlideFillImg) bossHpSlideFillImg->color = bossHpColors[state];
}

void LevelOverlay::SetBossWarningShown(bool shown) {
    if (bossWarining) bossWarining->SetActive(shown);
}

bool LevelOverlay::IsBossWarningShown() const { return bossWarining && bossWarining->ActiveSelf(); }

// The text's centre divided by the canvas size gives a viewport position, which the main camera
// turns into a world point: a quarter of the way across the canvas becomes x = 0.25. Without the
// text or its rectangle the result is the world origin.
Vec2 LevelOverlay::HpTextWorldPos() const {
    if (!hpText) return {0, 0};
    auto* rect = hpText->gameObject()->GetBehaviour<UiRect>();
    if (!rect) return {0, 0};
    Vec2 canvas = UiCanvas::CanvasSize();
    Vec2 centre = rect->ComputeCanvasBox().Center();
    return Camera::Main().ViewportToWorld({centre.x / canvas.x, centre.y / canvas.y});
}

}  // namespace fm
