#include "app/ControlServer.h"

#include <functional>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Presentation.h"
#include "engine/input/Input.h"
#include "game/pond/BallControl.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/DuckBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/bodies/EquipBall.h"
#include "game/bodies/RingBall.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossBody.h"
#include "level/EnemyBossTentacle.h"
#include "ui/GuideControl.h"

namespace fm {
namespace {

using nlohmann::json;

json Error(const std::string& why) { return {{"ok", false}, {"error", why}}; }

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

// A point given as {"screen": [x, y]} (pixels, y down) or {"world": [x, y]} (pond units, y up).
std::optional<Vec2> ScreenPoint(const json& command, std::string& error) {
    for (const char* key : {"screen", "world"}) {
        if (!command.contains(key)) continue;
        const json& p = command[key];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
            error = std::string("\"") + key + "\" must be [x, y]";
            return std::nullopt;
        }
        Vec2 v{p[0].get<float>(), p[1].get<float>()};
        return std::string(key) == "world" ? Camera::Main().WorldToScreen(v) : v;
    }
    error = "a touch needs \"screen\" or \"world\"";
    return std::nullopt;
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

ControlServer::ControlServer(App& app) : app_(app) {}

void ControlServer::StartReading() {
    reader_ = std::thread([lines = lines_] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(lines->mutex);
            lines->queue.push_back(line);
            lines->ready.notify_one();
        }
        std::lock_guard lock(lines->mutex);
        lines->closed = true;
        lines->ready.notify_one();
    });
}

ControlServer::~ControlServer() {
    // The reader blocks in getline until stdin ends; it shares only the line queue, so let it go.
    if (reader_.joinable()) reader_.detach();
}

std::optional<std::string> ControlServer::NextLine() {
    std::unique_lock lock(lines_->mutex);
    lines_->ready.wait(lock, [this] { return !lines_->queue.empty() || lines_->closed; });
    if (lines_->queue.empty()) return std::nullopt;
    std::string line = std::move(lines_->queue.front());
    lines_->queue.pop_front();
    return line;
}

int ControlServer::Run() {
    StartReading();
    while (!quit_ && !app_.QuitRequested()) {
        auto line = NextLine();
        if (!line) break;  // the end of the input quits
        if (line->find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << Handle(*line).dump() << std::endl;
    }
    return app_.ExitStatus();
}

json ControlServer::Handle(const std::string& line) {
    json command = json::parse(line, nullptr, false);
    if (command.is_discarded()) return Error("malformed JSON");
    if (!command.is_object() || !command.contains("cmd") || !command["cmd"].is_string())
        return Error("a command is an object with a \"cmd\" text");
    std::string cmd = command["cmd"];
    if (cmd == "step") return Step(command);
    if (cmd == "touch") return Touch(command);
    if (cmd == "state") return State();
    if (cmd == "screenshot") return Screenshot(command);
    if (cmd == "objects") return Objects();
    if (cmd == "quit") {
        quit_ = true;
        app_.Quit(0);
        return {{"ok", true}};
    }
    return Error("unknown command \"" + cmd + "\"");
}

json ControlServer::Step(const json& command) {
    int frames = 1;
    if (command.contains("frames")) {
        if (!command["frames"].is_number_integer() || command["frames"].get<int64_t>() < 1 ||
            command["frames"].get<int64_t>() > 1000000)
            return Error("\"frames\" must be a whole number from 1 to 1000000");
        frames = command["frames"].get<int>();
    }
    for (int i = 0; i < frames && !app_.QuitRequested(); ++i) app_.RunFrame(static_cast<float>(app_.GetOptions().fixedDelta));
    return {{"ok", true}, {"frame", app_.FrameCount()}};
}

json ControlServer::Touch(const json& command) {
    if (!command.contains("phase") || !command["phase"].is_string()) return Error("a touch needs a \"phase\"");
    std::string phase = command["phase"];
    std::string error;
    auto point = ScreenPoint(command, error);
    if (!point) return Error(error);
    Input& input = Input::Main();
    if (phase == "began") input.InjectDown(*point);
    else if (phase == "moved") input.InjectMove(*point);
    else if (phase == "ended") input.InjectUp(*point);
    else return Error("\"phase\" must be began, moved or ended");
    return {{"ok", true}, {"screen", {point->x, point->y}}};
}

json ControlServer::State() const {
    GameControl* game = GameControl::Instance();
    GameCombo* combo = game->GetGameCombo();
    json state = {{"ok", true},
                  {"frame", app_.FrameCount()},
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

json ControlServer::Objects() const {
    // Live scene objects counted by name: a quick look for anything that piles up.
    std::map<std::string, int> counts;
    std::function<void(const GameObject*)> visit = [&](const GameObject* o) {
        ++counts[o->Name()];
        for (const GameObject* c : o->Children()) visit(c);
    };
    for (const GameObject* root : app_.GetScene().Roots()) visit(root);
    return {{"ok", true}, {"total", app_.GetScene().ObjectCount()}, {"byName", counts}};
}

json ControlServer::Screenshot(const json& command) {
    if (!command.contains("file") || !command["file"].is_string()) return Error("a screenshot needs a \"file\"");
    if (!SaveScreenshot(app_, command["file"].get<std::string>())) return Error("screenshot not written (see the log)");
    return {{"ok", true}};
}

}  // namespace fm
