#pragma once
// The swim ring, the body the player lifts. Thrown-in rings fly at twice their size, shrink on the way
// and become ready once landed inside the walls; a ring in the pond shows its water. Dropped on a duck
// of its level it rescues it, on an equal ring the two merge, on a defused bomb it clears it, on a boss
// part it hurts it. Equipment can absorb a ring: it then drifts toward it, shrinks and vanishes.
//
// Template fields: those of Ball, isUniversal, hitBossDamage, and the links waterBg, shader, ringImg.
#include <string>

#include "game/pond/Ball.h"

namespace fm {

class BombBall;
class DuckBall;
class BossPart;
class RingDress;

class RingBall : public Ball {
public:
    void Remove() override;
    // Template fields.
    GameObject* waterBg = nullptr;
    GameObject* shader = nullptr;
    GameObject* ringImg = nullptr;
    bool isUniversal = false;
    RingDress* dress = nullptr;
    int32_t hitBossDamage = 1;

    // Run-time fields.
    float scaleSize = 1;
    float shaderScaleSize = 1;
    float scaleSpeed = 1;
    bool isBeAbsorb = false;
    float beAbsorbSpeed = 0;
    Vec2 scaleVector{1, 1};

    bool IsUniversal() const { return isUniversal; }
    bool IsMergeBombWithNotSafe() const;
    bool IsBeAbsorb() const { return isBeAbsorb; }

    // The flying size of a ring thrown in, and how fast it shrinks to 1 per second.
    void InitScale(float scale, float _scaleSpeed);
    void MergeDuck(DuckBall* duck) { OnMergeDuck(duck); }
    void MergeBomb(BombBall* bomb) { OnMergeBomb(bomb); }
    void HitBoss(BossPart* boss);
    bool CheckDressIsCanMergeOtherDuck(Ball* target);
    // Drifts toward `pos` and shrinks away over `time` seconds of ready frames.
    void BeAbsorb(Vec2 pos, float time);
    void LeaveWater();
    void InWater();
    void ResetAbsorb();
    // The whole body's scale.
    void UpdateScale(float value);
    void UpdateScaleSize();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnInit() override;
    void CheckIsReady(float dt) override;
    void OnToReady() override;
    void OnReady() override;
    void OnDie() override;
    void OnSelect() override;
    void OnUnSelect() override;
    bool OnCheckIsCanSelect() override;
    void OnMerge() override;
    bool OnCheckIsCanMerge(Ball* held) override;
    void OnUpdateLayerToGameObj(const std::string& sortLayer) override;
    void OnUpdateLayerToHandObj(const std::string& sortLayer) override;
    void OnScreenUpdate(float dt) override;

    virtual void OnMergeDuck(DuckBall* duck);
    virtual void OnMergeBomb(BombBall* bomb);
    virtual void OnHitBoss(BossPart* boss);

    static bool SelectGuideOn();

private:
    void SetLayer(const std::string& sortLayer);

    std::string waterBgLink, shaderLink, ringImgLink;
};

}  // namespace fm
