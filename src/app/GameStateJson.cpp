#include "app/GameStateJson.h"

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/EquipBall.h"
#include "game/bodies/MeteoriteBall.h"
#include "game/modes/LeisureControl.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossBody.h"
#include "level/EnemyBossTentacle.h"
#include "level/LevelConfig.h"
#include "level/LevelControl.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/RingBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "game/guide/GuideControl.h"

namespace fm {
namespace {

using nlohmann::json;

const char* ModeName(ConfigData::GameMode mode) {
    switch (mode) {
        case ConfigData::GameMode::EndlessMode: return "EndlessMode";
        case ConfigData::GameMode::LevelMode: return "LevelMode";
        case ConfigData::GameMode::LeisureMode: return "LeisureMode";
    }
    return "";
}

const char* KindName(Ball::BallType type) {
    switch (type) {
        case Ball::BallType::Duck: return "Duck";
        case Ball::BallType::Ring: return "Ring";
        case Ball::BallType::Bomb: return "Bomb";
        case Ball::BallType::Meteorite: return "Meteorite";
        case Ball::BallType::Equip: return "Equip";
    }
    return "";
}


// The level run's part of the state: where the run stands and what it carries.
json LevelState() {
    LevelControl* level = LevelControl::Instance();
    const LevelConfig* config = level->Config();
    if (!config) return nullptr;
    json events = json::object();
    for (const auto& [id, value] : config->SkillEventDic()) events[id] = value;
    std::vector<std::string> ids;
    std::vector<int> levels;
    level->GetEquips(ids, levels);
    json equips = json::array();
    for (size_t i = 0; i < ids.size(); ++i) equips.push_back({{"id", ids[i]}, {"level", levels[i]}});
    // Time left: the level's clock, the boss countdown, or -1 once the boss is there.
    float timeLeft = !config->IsBossLevel() ? level->waveTime : level->isHasBoss ? -1.0f : level->bossCountDown;
    return {{"index", level->LevelNumber()}, {"levels", config->LevelIndexTotal() + 1}, {"boss", config->IsBossLevel()},
            {"timeLeft", std::max(timeLeft, -1.0f)}, {"hp", config->Hp()}, {"hpLimit", config->HpLimit()},
            {"armor", config->Armor()}, {"money", config->Money()}, {"runScore", config->Score()},
            {"won", level->isWin}, {"over", level->IsLevelOver()}, {"runOver", level->IsRunOver()},
            {"skillEvents", events}, {"equips", equips}};
}

json BodyState(const Ball& ball) {
    Vec2 p = ball.Position();
    json body = {{"kind", KindName(ball.Type())}, {"id", ball.id},         {"level", ball.Level()},
                 {"pos", {p.x, p.y}},             {"ready", ball.IsReady()}, {"selected", ball.IsSelect()}};
    if (auto* duck = dynamic_cast<const DuckBall*>(&ball)) {
        body["life"] = duck->CurrentLife();
        body["danger"] = duck->DangerLevel();
        body["tentacle"] = duck->IsHasTentacle();
    }
    if (auto* ring = dynamic_cast<const RingBall*>(&ball)) body["universal"] = ring->IsUniversal();
    if (auto* bomb = dynamic_cast<const BombBall*>(&ball)) {
        body["fuse"] = bomb->CurrentLife();
        body["defused"] = bomb->IsSafe();
        body["armed"] = bomb->IsArmed();
    }
    return body;
}

json PartState(const char* kind, const EnemyBossObjBase& part) {
    Vec2 p = part.Object().WorldPosition();
    return {{"kind", kind}, {"pos", {p.x, p.y}}, {"shown", part.IsShow()}, {"state", part.state},
            {"heldDown", part.isForceHide}, {"hurt", part.isHurt}};
}

// The boss of the boss level while it is in the pond; null on every other level.
json BossState() {
    EnemyBoss* boss = EnemyBoss::Current();
    if (!boss) return nullptr;
    json parts = json::array();
    if (boss->bossBody) parts.push_back(PartState("body", *boss->bossBody));
    for (const EnemyBossTentacle* t : boss->bossTentacles) {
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
    json state = {{"frame", app.FrameCount()},
                  {"mode", ModeName(game->GameMode())},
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
    json bodies = json::array();
    BallControl* balls = BallControl::Instance();
    for (auto* b : balls->duckBalls) bodies.push_back(BodyState(*b));
    for (auto* b : balls->ringBalls) bodies.push_back(BodyState(*b));
    for (auto* b : balls->bombBalls) bodies.push_back(BodyState(*b));
    state["bodies"] = bodies;
    json meteorites = json::array();
    for (auto* m : balls->meteoriteBalls)
        meteorites.push_back({{"target", {m->targetPos.x, m->targetPos.y}}, {"height", m->obj ? m->obj->localPosition.y : 0.0f}});
    state["meteorites"] = meteorites;
    // The leisure game's clock and drowned ducks; the other modes end at the first drowning.
    bool leisure = game->GameMode() == ConfigData::GameMode::LeisureMode;
    state["timeLeft"] = leisure ? json(LeisureControl::Instance()->GameTime()) : json(nullptr);
    state["drowned"] = leisure ? LeisureControl::Instance()->DieDuckCount() : 0;
    if (game->GameMode() == ConfigData::GameMode::LevelMode) state["level"] = LevelState();
    json equipment = json::array();
    for (const EquipBall* e : balls->equipBalls) {
        Vec2 p = e->Position();
        equipment.push_back({{"id", e->id}, {"level", e->EquipLevel()}, {"pos", {p.x, p.y}}, {"cd", e->cd},
                             {"cdTime", e->cdTime}, {"inUse", e->isUseSkill}, {"selected", e->IsSelect()}});
    }
    state["equipment"] = equipment;
    state["boss"] = BossState();
    return state;
}


}  // namespace fm
