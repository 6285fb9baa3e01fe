#pragma once
// The bomb: a pond body whose fuse burns down while it drifts. With lastLifeTime2 seconds of fuse left it
// arms: it shows its danger look and its blast circle starts listing what would die. At 0 it blows up and
// kills every listed body that is still inside, in order of entry. A double tap defuses it for 5 s: the
// fuse holds, the circle goes, and a ring of the bomb's level may clear it; afterwards it burns on from
// the fuse it had (and re-arms at once if that was already short). Universal rings clear it at any time.
//
// Template fields: those of Ball, LifeTime (the fuse, seconds), and the links bombFlash (the burning
// look, an Animator), bombDanger (the armed look, an Animator on a sprite), dangerRange (the blast
// circle, a BallRangeTigger), plus the optional looks fuseImg (a straight fuse of fuseLength world units
// standing up from the bomb, drawn shorter as it burns, with the flashing spark kept at its tip), fuseArc
// (a ring round the bomb, a CircleRenderer, showing the share of the fuse left) and safeImg (shown while
// defused).
#include <string>
#include "game/pond/Ball.h"

namespace fm {

class CircleRenderer;

class Animator;
class BallRangeTigger;

class BombBall : public Ball {
public:
    // Seconds a double tap keeps the bomb defused.
    static constexpr float kSafeTime = 5.0f;

    // Template fields.
    float LifeTime = 15;
    Animator* bombDanger = nullptr;
    Animator* bombFlash = nullptr;
    BallRangeTigger* dangerRange = nullptr;
    GameObject* fuseImg = nullptr;
    CircleRenderer* fuseArc = nullptr;
    float fuseLength = 0;
    GameObject* safeImg = nullptr;

    // Run-time fields.
    float currentLifeTime = 0;
    bool isSafe = false;
    float safeTime = 0;
    int32_t clickCount = 0;
    float clickTime = 0;

    bool IsSafe() const { return isSafe; }
    // Armed: the danger look is on and the blast circle collects.
    bool IsArmed() const;
    float CurrentLife() const { return currentLifeTime; }

    void ResetBomb(bool init);
    void UpdateDangerState(float time);
    void DoubleClickBomb();
    void Bomb();
    // Its blast has gone off (a bomb whose blast ended the game is left in the pond, spent).
    bool HasBlown() const { return blown_; }
    // The hand's tap toward a double tap.
    void Click();
    void Remove() override;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnInit() override;
    void CheckIsReady(float dt) override;
    void OnScreenUpdate(float dt) override;
    bool OnCheckIsCanSelect() override { return false; }
    bool OnCheckIsCanMerge(Ball* held) override;
    void OnMerge() override {}
    void OnUpdateAnimTimeScale() override;

private:
    void ShowDanger(bool on);
    void ShowRange(bool on);
    void ShowFuse();

    // The danger animation is on (the state itself, so a template without the look still arms once).
    bool dangerOn_ = false;
    bool blown_ = false;
    // Where the fuse's foot and the spark sit, from the template's full-length placement.
    Vec2 fuseCentre_, fuseScale_{1, 1};
    std::string bombDangerLink, bombFlashLink, dangerRangeLink, fuseImgLink, fuseArcLink, safeImgLink;
};

}  // namespace fm
