#pragma once
// The level overlay over the pond: hit points, armor (hidden at 0), the level or boss countdown with its
// radial fill, the boss's hit-point bar, the life-danger marker and the boss warning. It only shows what
// the level controller tells it; every widget is optional, so a test's bare overlay (no layout) works.
//
// Layout names (assets/menus/LevelUi.json): UiContainer, HpText, ArmorTextObj, ArmorText, CountdownObj,
// CountdownText, CountdownImg, BossHpObj, BossHpSlide (its fill picture is the slider's "Fill"), BossHpText,
// LifeDangerObj, BossWarining. Field: bossHpColors (a list of colours).
#include <string>
#include <vector>

#include "data/SingleBehaviour.h"
#include "engine/Math.h"

namespace fm {

class GameObject;
class JsonReader;
class UiImage;
class UiSlider;
class UiText;

class LevelOverlay : public SingleBehaviour<LevelOverlay> {
public:
    GameObject* uiContainer = nullptr;
    GameObject* countdownObj = nullptr;
    UiText* countdownText = nullptr;
    UiImage* countdownImg = nullptr;
    GameObject* bossHpObj = nullptr;
    UiSlider* bossHpSlide = nullptr;
    UiImage* bossHpSlideFillImg = nullptr;
    UiText* bossHpText = nullptr;
    // One colour per boss state: calm, angry, raging.
    std::vector<Color> bossHpColors{{0.85f, 0.18f, 0.15f, 1}, {0.93f, 0.45f, 0.1f, 1}, {0.62f, 0.16f, 0.75f, 1}};
    UiText* hpText = nullptr;
    GameObject* armorTextObj = nullptr;
    UiText* armorText = nullptr;
    GameObject* lifeDangerObj = nullptr;
    GameObject* bossWarining = nullptr;
    UiImage* bossHpLagImg = nullptr;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    void Update(float dt) override;

    void SetShown(bool shown);
    void ShowHp(int hp);
    // Armor 0 hides its badge.
    void ShowArmor(int armor);
    // Switches the marker only when its state differs.
    void SetLifeDanger(bool danger);
    bool IsLifeDangerShown() const;

    void SetCountdownShown(bool shown);
    // The text shows the seconds rounded up; the fill runs down through each second.
    void ShowCountdown(float seconds);
    void SetBossBarShown(bool shown);
    void UpdateBossHp(int currentLife, float lifeRate, int state);
    void SetBossWarningShown(bool shown);
    bool IsBossWarningShown() const;

    // The strip showing where the boss's life was a moment ago (the share of the bar it fills).
    float BossHpLag() const { return bossHpLag_; }

    // Where the hit-point text sits in the world (floating heal numbers start there).
    Vec2 HpTextWorldPos() const;

private:
    static constexpr Color kBossHpLagColor{1.0f, 0.86f, 0.45f, 1};
    static constexpr float kBossHpLagHoldSeconds = 0.4f;
    static constexpr float kBossHpLagSpeed = 0.25f;  // bar shares a second

    void MakeBossHpLag();

    float bossHpRate_ = 1;
    float bossHpLag_ = 1;
    float bossHpLagHold_ = 0;
};

}  // namespace fm
