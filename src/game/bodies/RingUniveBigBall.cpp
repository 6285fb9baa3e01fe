/*
 * Gathers targets while the big ring is held and clears them together on release. OnSelect
 * switches on the range circles, and OnUnSelect reads what they hold, switches them off and passes
 * each target on. The ring is used up only if something was hit.
 */
#include "game/bodies/RingUniveBigBall.h"

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "game/pond/BallRangeTigger.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameControl.h"
#include "game/pond/BossRangeTigger.h"
#include "game/pond/BossPart.h"
#include "game/modes/IGameMode.h"

namespace fm {

void RingUniveBigBall::ReadFields(JsonReader& fields) {
    RingUniveBall::ReadFields(fields);
    rangeTiggerLink = fields.String("rangeTigger", "");
    bossTiggerLink = fields.String("bossTigger", "");
}

void RingUniveBigBall::Awake() {
    RingUniveBall::Awake();
    if (GameObject* o = Link(rangeTiggerLink, "rangeTigger")) rangeTigger = o->GetBehaviour<BallRangeTigger>();
    if (!rangeTigger) Log::Error("\"{}\": the big universal ring has no range circle; its release clears nothing", Object().Name());
    if (GameObject* o = Link(bossTiggerLink, "bossTigger")) bossTigger = o->GetBehaviour<BossRangeTigger>();
}

bool RingUniveBigBall::IsBossLevel() {
    return GameControl::Instance()->CurrentMode().IsBossLevel();
}

// Both circles start switched off, so a ring lying in the pond gathers nothing until it is lifted.
void RingUniveBigBall::OnInit() {
    RingUniveBall::OnInit();
    if (rangeTigger) rangeTigger->gameObject()->SetActive(false);
    if (bossTigger) bossTigger->gameObject()->SetActive(false);
}

void RingUniveBigBall::OnSelect() {
    RingUniveBall::OnSelect();
    if (rangeTigger) {
        rangeTigger->gameObject()->SetActive(true);
        rangeTigger->StartRun(this);
    }
    if (bossTigger && IsBossLevel()) {
        bossTigger->gameObject()->SetActive(true);
        bossTigger->StartRun();
    }
}

void RingUniveBigBall::OnUnSelect() {
    RingUniveBall::OnUnSelect();
    Log::Info("UnSelect");
    std::vector<BallRef> inside;
    if (rangeTigger) {
        // The list is copied before StopRun, so the loop below does not depend on what stopping or
        // clearing ducks does to it.
        inside = rangeTigger->ballList;
        rangeTigger->StopRun();
        rangeTigger->gameObject()->SetActive(false);
    }
    GameControl* game = GameControl::Instance();
    bool taken = false;
    for (const BallRef& ref : inside) {
        // A body may have left the pond since it was listed.
        Ball* body = ref.Get();
        // Bodies that refuse this ring are passed over, and so is anything but a bomb or duck;
        // neither counts as taken.
        if (!body || !body->CheckIsCanMerge(this)) continue;
        if (auto* bomb = dynamic_cast<BombBall*>(body)) game->MergeSingleBomb(bomb);
        else if (auto* duck = dynamic_cast<DuckBall*>(body)) game->MergeSingleDuck(duck, true);
        else continue;
        taken = true;
    }
    // Outside boss levels the boss circle was never started, so parts stays empty.
    bool bossStep = bossTigger && IsBossLevel();
    std::vector<BossPart*> parts;
    if (bossStep) {
        parts = bossTigger->balls();
        bossTigger->StopRun();
        bossTigger->gameObject()->SetActive(false);
        for (BossPart* part : parts) OnHitBoss(part);
    }
    // One listed boss part is enough to use up the ring, even with no duck or bomb taken.
    if (!taken && parts.empty()) return;  // released over nothing: the ring stays
    Merge();
    Remove();
}

}  // namespace fm
