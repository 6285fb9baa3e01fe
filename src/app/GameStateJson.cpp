/*
 * Gathers a snapshot of the running game into one JSON object, read afresh from the game's control
 * objects on each call. The common fields go in first, then the pond's bodies, sorted into lists
 * by the body registry, where each kind describes its own entries. The current mode then adds to
 * the object or overrides it, and the boss is written last.
 */
#include "app/GameStateJson.h"

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/guide/GuideControl.h"
#include "game/modes/GameModes.h"
#include "game/modes/IGameMode.h"
#include "game/pond/BallControl.h"
#include "game/pond/BodyKinds.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossBody.h"
#include "level/EnemyBossTentacle.h"

namespace fm {
namespace {

using nlohmann::json;

json PartState(const char* kind, const EnemyBossObjBase& part) {
    Vec2 p = part.Object().WorldPosition();
    // nlohmann makes an object of a braced list whose elements are all pairs starting with a
    // string; `pos` holds two numbers, so it becomes the array [x, y].
    return {{"kind", kind}, {"pos", {p.x, p.y}}, {"shown", part.IsShow()}, {"state", part.state},
            {"heldDown", part.isForceHide}, {"hurt", part.isHurt}};
}

// The boss of the boss level while it is in the pond; null on every other level.
json BossState() {
    EnemyBoss* boss = EnemyBoss::Current();
    if (!boss) return nullptr;
    json parts = json::array();
    // The body comes first only when there is one, so tell parts by `kind`, not by index.
    if (const EnemyBossBody* body = boss->bossBody.Get()) parts.push_back(PartState("body", *body));
    for (const EnemyBossTentacle* t : boss->bossTentacles.Live()) {
        json tentacle = PartState("tentacle", *t);
        tentacle["marked"] = t->tipObj && t->tipObj->ActiveSelf();
        tentacle["struck"] = t->isAttack;
        parts.push_back(tentacle);
    }
    return {{"life", boss->currentLife}, {"fullLife", boss->life}, {"state", static_cast<int>(boss->CurrentState())},
            {"isRun", boss->IsRun()}, {"ready", boss->IsReady()}, {"parts", parts}};
}

}  // namespace

json GameStateJson(App& app) {
    GameControl* game = GameControl::Instance();
    GameCombo* combo = game->GetGameCombo();
    // Without a combo object the fields stay, as zeros and false, so the shape of the state does
    // not change.
    json state = {{"frame", app.FrameCount()},
                  {"mode", GameModes::Name(game->GameMode())},
                  {"isRun", game->IsRun()},
                  {"isOver", game->IsOver()},
                  {"score", game->Score()},
                  {"rescued", game->MergeDuckCount()},
                  {"combo",
                   {{"count", combo ? combo->comboCount : 0},
                    {"progress", combo ? combo->comboRewardProgress : 0},
                    {"time", combo ? combo->comboTime : 0.0f},
                    {"rewarding", combo && combo->isComboRewarding}}}};
    GuideControl* guide = GuideControl::Instance();
    state["guide"] = {{"step", guide->CurrentStep()}, {"tipShown", guide->IsTipShown()}};
    // Every kind of body in its list of the state, in the registry's order; the lists are there empty too.
    state["bodies"] = json::array();
    BallControl* balls = BallControl::Instance();
    for (BodyKinds::Slot slot = 0; slot < BodyKinds::Count(); ++slot) {
        const BodyKind& kind = BodyKinds::At(slot);
        if (!kind.StateList()) continue;
        json& list = state[kind.StateList()];
        // A new key starts as null and becomes an array here, even if the kind has no bodies now.
        // Kinds may name the same list: the second finds an array and appends, where a plain reset
        // would drop the first kind's entries.
        if (!list.is_array()) list = json::array();
        balls->List(slot).ForEachBody([&](Behaviour& body) {
            json entry = json::object();
            kind.DescribeState(body, entry);
            list.push_back(std::move(entry));
        });
    }
    // What only the current mode has: the leisure clock and drownings, the level run.
    state["timeLeft"] = nullptr;
    state["drowned"] = 0;
    // Must follow the two defaults above: a mode can replace them, and one that doesn't still
    // reports `timeLeft` null and `drowned` 0.
    game->CurrentMode().DescribeState(state);
    state["boss"] = BossState();
    return state;
}


}  // namespace fm
