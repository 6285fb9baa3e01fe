#pragma once
// Base of the level mode's equipment bodies. An equipment drifts like any pond body and may be lifted
// and moved, but it never merges. It repeats one skill on a cooldown: a tenth of a second before the
// use its detection circles start collecting, so the bodies already inside are listed when it acts;
// the use then runs (OnUseSkill) until the kind calls UseSkillEnd, which restarts the cooldown. While
// the player holds it the cooldown waits.
//
// Template fields: those of Ball (ballType "Equip"), rotateSpeed (degrees a second of the turn played
// after a use), and the links waterBg, rangeTigger, bossTigger, scaleWithRangeObj, lineImg, rotateObj
// (the turned picture; none: the whole body turns).
#include <string>
#include <vector>

#include "game/bodies/EquipConfigData.h"
#include "game/pond/Ball.h"

namespace fm {

class BallRangeTigger;
class BossRangeTigger;
class BossPart;
class SpriteRenderer;

class EquipBall : public Ball {
public:
    GameObject* waterBg = nullptr;
    BallRangeTigger* rangeTigger = nullptr;
    BossRangeTigger* bossTigger = nullptr;
    GameObject* scaleWithRangeObj = nullptr;
    SpriteRenderer* lineImg = nullptr;
    GameObject* rotateObj = nullptr;
    float rotateSpeed = 400;

    int32_t equipLevel = 0;
    float cd = 1;
    float cdTime = 1;
    bool isUseSkill = false;
    float shootRange = 1;
    bool isStartRotate = false;
    float rotateAngle = 0;
    // The configuration was found and the body set up; an equipment that is not does nothing.
    bool isInitEquip = false;

    int32_t EquipLevel() const { return equipLevel; }

    // Sets the body up from its configuration at `level`; false (logged) when the id has no
    // configuration or the level lies beyond it.
    bool InitEquip(const std::string& id, int level);
    void UseSkillEnd();
    // The bodies the detection circle lists now.
    std::vector<Ball*> GetTargets() const;
    // The listed boss part nearest to this body (the first listed wins a tie); false when none.
    bool GetBossObj(Vec2& targetPos) const;
    void AddBall(Ball* ball) { OnAddBall(ball); }
    void RemoveBall(Ball* ball) { OnRemoveBall(ball); }
    void AddBossObj(BossPart* bossObj) { OnAddBossObj(bossObj); }
    void RemoveBossObj(BossPart* bossObj) { OnRemoveBossObj(bossObj); }
    void StartRotate() { isStartRotate = true; }
    void StopRotate();

    void Remove() override;
    void ReadFields(JsonReader& fields) override;
    void Awake() override;

protected:
    void OnScreenUpdate(float dt) override;
    void OnSelect() override;
    void OnUnSelect() override;
    bool OnCheckIsCanSelect() override { return true; }

    virtual void OnInitEquip(const EquipConfig& config) {}
    virtual void OnUseSkill() {}
    virtual void OnAddBall(Ball* ball) {}
    virtual void OnRemoveBall(Ball* ball) {}
    virtual void OnAddBossObj(BossPart* bossObj) {}
    virtual void OnRemoveBossObj(BossPart* bossObj) {}

    static bool IsBossLevel();
    // The kinds' nearest-ring choice: the first listed ring, replaced by a later plain level-1 ring that
    // nobody is taking and that lies strictly nearer. Null when no ring is listed.
    Ball* ChooseNearestRing() const;
    // Whether a ring is one an absorbing equipment may take: plain, level 1, nobody taking it.
    static bool IsAbsorbableRing(const Ball* ring);

private:
    void SwitchCircles(bool on);
    void TurnPicture(float degrees);

    std::string waterBgLink, rangeTiggerLink, bossTiggerLink, scaleWithRangeObjLink, lineImgLink, rotateObjLink;
};

}  // namespace fm
