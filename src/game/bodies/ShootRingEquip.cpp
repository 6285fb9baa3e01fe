/*
 * Runs a loop of loading and firing around bulletCount. While the ring circle is on, it hands
 * bodies to AddRing, which absorbs suitable rings and counts them; OnUseSkill then picks a duck
 * the load can pay for, and the bullet calls RemoveBullet when it hits. The count changes through
 * AddBullet and RemoveBullet, which also keep the pips and the circle in step with it.
 */
#include "game/bodies/ShootRingEquip.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/RingBall.h"
#include "game/bodies/ShootRingBullet.h"
#include "game/pond/BallRangeTigger.h"

namespace fm {
namespace {

// The largest duck a ring gun rescues, however many rings it holds.
constexpr int kMaxShotLevel = 4;

}  // namespace

void ShootRingEquip::ReadFields(JsonReader& fields) {
    FiringEquip::ReadFields(fields);
    ringRangeLink_ = fields.String("ringRange", "");
    bulletCountTextLink_ = fields.String("bulletCountText", "");
}

void ShootRingEquip::Awake() {
    FiringEquip::Awake();
    if (GameObject* o = Link(ringRangeLink_, "ringRange")) ringRange = o->GetBehaviour<BallRangeTigger>();
    if (!ringRange) Log::Error("\"{}\": the ring gun has no ring circle; it will never load", Object().Name());
    bulletCountText = Link(bulletCountTextLink_, "bulletCountText");
}

void ShootRingEquip::OnInitEquip(const EquipConfig& config) {
    bulletCount = 0;
    bulletTotal = static_cast<int32_t>(config.otherNumValue);
    isBulletEnough = false;
    UpdateBulletCountText(0);
    if (ringRange) ringRange->OnAddBall([this](Ball* b) { AddRing(b); });
    // Cleared first because ShowRingRange returns early when it believes the circle is already on.
    isShowRingRange = false;
    ShowRingRange();
}

void ShootRingEquip::AddRing(Ball* ball) {
    if (bulletCount >= bulletTotal) return;
    auto* ring = dynamic_cast<RingBall*>(ball);
    if (!ring || ring->Type() != BallType::Ring || !IsAbsorbableRing(ring)) return;
    ring->BeShoot(1);
    ring->BeAbsorb(Position(), 1);
    // The ring counts as loaded at once, while its picture still takes a second to drift in.
    AddBullet(1);
}

void ShootRingEquip::AddBullet(int count) {
    bulletCount += count;
    if (bulletCount >= bulletTotal) {
        bulletCount = bulletTotal;
        // Must be set before the call below, since HideRingRange does nothing for a gun that isn't
        // full.
        isBulletEnough = true;
        HideRingRange();
    }
    UpdateBulletCountText(bulletCount);
}

// A full gun reloads only once it has shot itself empty: its ring circle stays off until then.
void ShootRingEquip::RemoveBullet(int count) {
    bulletCount -= count;
    if (bulletCount <= 0) {
        bulletCount = 0;
        isBulletEnough = false;
        ShowRingRange();
    }
    UpdateBulletCountText(bulletCount);
}

void ShootRingEquip::UpdateBulletCountText(int v) {
    if (!bulletCountText) return;
    const auto& pips = bulletCountText->Children();
    for (size_t i = 0; i < pips.size(); ++i) pips[i]->SetActive(static_cast<int>(i) < v && static_cast<int>(i) < bulletTotal);
}

void ShootRingEquip::ShowRingRange() {
    if (isShowRingRange || !ringRange) return;
    isShowRingRange = true;
    ringRange->gameObject()->SetActive(true);
    ringRange->StartRun(this);
}

void ShootRingEquip::HideRingRange() {
    if (!isBulletEnough || !isShowRingRange || !ringRange) return;
    isShowRingRange = false;
    ringRange->StopRun();
    ringRange->gameObject()->SetActive(false);
}

void ShootRingEquip::OnSelect() {
    FiringEquip::OnSelect();
    HideRingRange();
}

void ShootRingEquip::OnUnSelect() {
    FiringEquip::OnUnSelect();
    ShowRingRange();
}

void ShootRingEquip::OnUseSkill() {
    if (bulletCount <= 0) {
        UseSkillEnd();
        return;
    }
    // Six rings give a cap of 4, two rings a cap of 2.
    int cap = std::min(bulletCount, kMaxShotLevel);
    std::vector<DuckBall*> ducks;
    for (Ball* b : GetTargets())
        if (auto* d = dynamic_cast<DuckBall*>(b)) ducks.push_back(d);
    if (ducks.empty()) {
        ShootBossOrEnd();
        return;
    }
    // The duck nearest to drowning among those the load can rescue; a first listed duck it cannot
    // rescue gives way to any it can.
    auto eligible = [cap](const DuckBall* d) { return !d->IsBeShootTarget() && d->Level() <= cap; };
    DuckBall* choice = ducks.front();
    for (size_t i = 1; i < ducks.size(); ++i) {
        DuckBall* d = ducks[i];
        // With cap 2 and ducks of level 5, 2 and 1 at life 3, 8 and 6, the level 5 duck yields to
        // the level 2 one, which then loses to the level 1 duck for its lower life.
        if (eligible(d) && (!eligible(choice) || d->CurrentLife() < choice->CurrentLife())) choice = d;
    }
    // Tested again because the first duck stays chosen, eligible or not, when no other could
    // replace it.
    if (!choice->IsBeShootTarget() && choice->Level() <= cap) Shoot(choice);
    else UseSkillEnd();
}

void ShootRingEquip::OnBulletMade(BulletBase& bullet, Ball* duck) {
    auto* ringBullet = dynamic_cast<ShootRingBullet*>(&bullet);
    if (!ringBullet) return;
    // A shot at a boss has no duck, so the bullet may then rescue up to the whole load's level.
    ringBullet->InitConfig(this, duck ? duck->Level() : bulletCount);
}

void ShootRingEquip::Remove() {
    // Stopped directly and not through HideRingRange, which would leave the circle running on a
    // part-loaded gun.
    if (ringRange) {
        ringRange->StopRun();
        ringRange->gameObject()->SetActive(false);
    }
    isShowRingRange = false;
    FiringEquip::Remove();
}

}  // namespace fm
