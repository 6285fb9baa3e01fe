/*
 * Runs the cooldown cycle that the equipment kinds share. ReadFields keeps the link names, Awake
 * turns them into pointers, and InitEquip must then load one level's values before the cooldown
 * can run. OnScreenUpdate counts cdTime down, switches the detection circles on and hands over to
 * the kind's OnUseSkill; UseSkillEnd closes the loop. The circles report bodies through the
 * callbacks set in InitEquip, and the kinds read the lists through GetTargets, GetBossObj and
 * ChooseNearestRing.
 */
#include "game/bodies/EquipBall.h"

#include "data/GameDatabase.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/gfx/SpriteRenderer.h"
#include "game/bodies/RingBall.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "game/pond/BallControl.h"
#include "game/pond/BallRangeTigger.h"
#include "game/pond/BossRangeTigger.h"
#include "game/pond/BossPart.h"

namespace fm {

void EquipBall::ReadFields(JsonReader& fields) {
    Ball::ReadFields(fields);
    rotateSpeed = fields.Float("rotateSpeed", rotateSpeed);
    waterBgLink = fields.String("waterBg", "");
    rangeTiggerLink = fields.String("rangeTigger", "");
    bossTiggerLink = fields.String("bossTigger", "");
    scaleWithRangeObjLink = fields.String("scaleWithRangeObj", "");
    lineImgLink = fields.String("lineImg", "");
    rotateObjLink = fields.String("rotateObj", "");
}

void EquipBall::Awake() {
    Ball::Awake();
    waterBg = Link(waterBgLink, "waterBg");
    // Later code tests each linked pointer before using it, so a template may leave parts out.
    if (GameObject* o = Link(rangeTiggerLink, "rangeTigger")) rangeTigger = o->GetBehaviour<BallRangeTigger>();
    if (!rangeTigger) Log::Error("\"{}\": an equipment needs its detection circle; it will see nothing", Object().Name());
    if (GameObject* o = Link(bossTiggerLink, "bossTigger")) bossTigger = o->GetBehaviour<BossRangeTigger>();
    scaleWithRangeObj = Link(scaleWithRangeObjLink, "scaleWithRangeObj");
    if (GameObject* o = Link(lineImgLink, "lineImg")) lineImg = o->GetBehaviour<SpriteRenderer>();
    rotateObj = Link(rotateObjLink, "rotateObj");
}

bool EquipBall::IsBossLevel() { return GameControl::Instance()->CurrentMode().IsBossLevel(); }

bool EquipBall::InitEquip(const std::string& equipId, int level) {
    // Cleared first, so a failed set-up leaves even a body that was running idle, not working on
    // with old values.
    isInitEquip = false;
    const auto* data = GameDatabase::Instance()->GetData<EquipConfigData>();
    const EquipItemConfig* item = data ? data->GetItem(equipId) : nullptr;
    if (!item) {
        Log::Error("equipment \"{}\" has no configuration in EquipConfigData; it stays idle", equipId);
        return false;
    }
    if (level < 0 || level >= static_cast<int>(item->equipConfigs.size())) {
        Log::Error("equipment \"{}\" has no level {} in EquipConfigData (levels 0 to {}); it stays idle", equipId,
                   level, item->equipConfigs.size() - 1);
        return false;
    }
    const EquipConfig& config = item->equipConfigs[level];
    // The colour needs no range check of its own: EquipItemConfig::Read demands one colour per
    // level.
    if (lineImg) lineImg->color = item->levelColors[level];
    equipLevel = level;
    cd = config.cd;
    shootRange = config.range;
    if (scaleWithRangeObj) scaleWithRangeObj->localScale = {shootRange, shootRange};
    if (rangeTigger) {
        rangeTigger->SetRange(shootRange);
        // The callbacks hold a plain pointer to this body, so they must not be called once it is
        // gone.
        rangeTigger->OnAddBall([this](Ball* b) { AddBall(b); });
        rangeTigger->OnRemoveBall([this](Ball* b) { RemoveBall(b); });
    }
    if (bossTigger) {
        bossTigger->SetRange(shootRange);
        bossTigger->OnAddBall([this](BossPart* p) { AddBossObj(p); });
        bossTigger->OnRemoveBall([this](BossPart* p) { RemoveBossObj(p); });
    }
    SwitchCircles(false);
    StopRotate();
    // The kind's hook comes after cd and shootRange are filled, so it may rely on both.
    OnInitEquip(config);
    isUseSkill = false;
    cdTime = cd;
    isInitEquip = true;
    ToReady();
    return true;
}

void EquipBall::SwitchCircles(bool on) {
    if (rangeTigger) {
        rangeTigger->gameObject()->SetActive(on);
        if (on) rangeTigger->StartRun(this);
        else rangeTigger->StopRun();
    }
    // The boss circle runs on the boss level only.
    if (bossTigger) {
        // Off the boss level this is false even when the circles go on, so the boss circle is
        // stopped instead.
        bool bossOn = on && IsBossLevel();
        bossTigger->gameObject()->SetActive(bossOn);
        if (bossOn) bossTigger->StartRun();
        else bossTigger->StopRun();
    }
}

void EquipBall::OnScreenUpdate(float dt) {
    // The turn stands before the early return, so it plays on while the body is held or a use is
    // running. At the default 400 degrees a second it lasts 0.9 seconds.
    if (isStartRotate) {
        rotateAngle += rotateSpeed * dt;
        if (rotateAngle >= 360) StopRotate();
        else TurnPicture(rotateAngle);
    }
    if (!isInitEquip || isUseSkill || isSelect) return;
    // Slow motion does not slow the equipment: it works for the player.
    cdTime -= dt;
    // The isRun test keeps running circles from being started again every frame. With a cd of 2
    // they start after about 1.9 seconds. One long frame can take cdTime from 0.15 to below 0;
    // then the circles start and the skill runs in the same update.
    if (cdTime < 0.1f && rangeTigger && !rangeTigger->isRun) SwitchCircles(true);
    if (cdTime <= 0) {
        // Set before the call, because a kind may finish inside OnUseSkill, as ShootBossOrEnd does
        // without a target. Set afterwards, it would undo UseSkillEnd and block the cooldown for
        // good.
        isUseSkill = true;
        OnUseSkill();
    }
}

// The cooldown counts from the end of a use, not from its start: a freeze of 3 seconds with a cd
// of 5 repeats about every 8 seconds.
void EquipBall::UseSkillEnd() {
    SwitchCircles(false);
    isUseSkill = false;
    cdTime = cd;
}

// Callers get a list of their own, so changes in the circle do not disturb a loop over it.
std::vector<Ball*> EquipBall::GetTargets() const {
    return rangeTigger ? rangeTigger->balls() : std::vector<Ball*>{};
}

bool EquipBall::GetBossObj(Vec2& targetPos) const {
    targetPos = {0, 0};
    if (!bossTigger) return false;
    BossPart* nearest = nullptr;
    float best = 0;
    Vec2 p = Position();
    for (BossPart* part : bossTigger->balls()) {
        // Squared distances order the parts just as real ones do and save the root.
        float d = (part->Object().WorldPosition() - p).LengthSquared();
        if (!nearest || d < best) {
            nearest = part;
            best = d;
        }
    }
    if (!nearest) return false;
    targetPos = nearest->Object().WorldPosition();
    return true;
}

bool EquipBall::IsAbsorbableRing(const Ball* b) {
    // A null body or one of another type gives a null cast and so counts as not absorbable.
    auto* ring = dynamic_cast<const RingBall*>(b);
    return ring && ring->IsRun() && !ring->IsUniversal() && !ring->IsBeShootTarget() && ring->Level() == 1 &&
           !ring->IsBeAbsorb();
}

Ball* EquipBall::ChooseNearestRing() const {
    std::vector<Ball*> rings = GetTargets();
    if (rings.empty()) return nullptr;
    Vec2 p = Position();
    Ball* choice = rings.front();
    float best = (choice->Position() - p).LengthSquared();
    for (size_t i = 1; i < rings.size(); ++i) {
        // With distances 5, 3 and 4 the squares are 25, 9 and 16, so the second ring wins if it
        // passes the check.
        float d = (rings[i]->Position() - p).LengthSquared();
        if (IsAbsorbableRing(rings[i]) && d < best) {
            choice = rings[i];
            best = d;
        }
    }
    return choice;
}

void EquipBall::StopRotate() {
    isStartRotate = false;
    rotateAngle = 0;
    TurnPicture(0);
}

void EquipBall::TurnPicture(float degrees) {
    (rotateObj ? *rotateObj : Object()).localRotation = degrees;
}

void EquipBall::OnSelect() {
    if (waterBg) waterBg->SetActive(false);
}

void EquipBall::OnUnSelect() {
    if (waterBg) waterBg->SetActive(true);
}

void EquipBall::Remove() {
    // Circles and use flag are reset before the release, so a removal in the middle of a use
    // leaves neither on.
    SwitchCircles(false);
    isUseSkill = false;
    Ball::Remove();
    BallControl::Instance()->Release(this);
}

}  // namespace fm
