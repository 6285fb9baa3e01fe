#include "app/GameStateJson.h"

#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/RingBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "ui/GuideControl.h"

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
    return body;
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
    return state;
}


}  // namespace fm
