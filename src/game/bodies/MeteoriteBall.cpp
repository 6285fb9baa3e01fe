#include "game/bodies/MeteoriteBall.h"

#include <algorithm>

#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "game/control/GameControl.h"
#include "game/control/ObjectLinks.h"
#include "game/pond/Ball.h"
#include "game/pond/BallControl.h"
#include "game/pond/BallRangeTigger.h"
#include "game/pond/WallControl.h"
#include "ui/AudioControl.h"

namespace fm {
namespace {

// Height of the falling picture above the top wall at the start of its fall.
constexpr float kStartMin = 0.5f, kStartMax = 2.0f;

}  // namespace

void MeteoriteBall::ReadFields(JsonReader& fields) {
    moveTime = fields.Float("moveTime", moveTime);
    if (moveTime <= 0) fields.Fail("moveTime", "must be above 0");
    objLink = fields.String("obj", "");
    shadowObjLink = fields.String("shadowObj", "");
    dangerRangeLink = fields.String("dangerRange", "");
}

void MeteoriteBall::Awake() {
    auto link = [this](const std::string& path, const char* field) {
        return path.empty() ? nullptr : ObjectLinks::FindObject(Object(), path, field);
    };
    obj = link(objLink, "obj");
    shadowObj = link(shadowObjLink, "shadowObj");
    if (GameObject* range = link(dangerRangeLink, "dangerRange")) dangerRange = range->GetBehaviour<BallRangeTigger>();
}

void MeteoriteBall::Init(Vec2 pos) {
    blown_ = false;
    targetPos = pos;
    Object().localPosition = pos;
    if (obj) {
        float startY = WallControl::Instance()->GetPos_Up(kStartMin, kStartMax).y;
        obj->SetWorldPosition({Object().WorldPosition().x, startY});
        obj->localScale = {2, 2};
        moveSpeed = obj->localPosition.y / moveTime;
    }
    // Seen from the start of the fall, so the player has the whole fall to act.
    if (shadowObj) shadowObj->localScale = {kShadowStartScale, kShadowStartScale};
    scaleSpeed = 1.0f / moveTime;
    if (dangerRange) dangerRange->gameObject()->SetActive(false);
}

void MeteoriteBall::Update(float dt) {
    if (!Ball::PondIsRunning() || !isRun) return;
    if (obj && obj->localScale.x > 1) obj->localScale = obj->localScale - Vec2{scaleSpeed * dt, scaleSpeed * dt};
    if (shadowObj && shadowObj->localScale.x < 1) {
        float grow = (1 - kShadowStartScale) * scaleSpeed * dt;
        float scale = std::min(1.0f, shadowObj->localScale.x + grow);
        shadowObj->localScale = {scale, scale};
    }
    // Without a picture the rock is already down: it lands at once.
    float height = 0;
    if (obj) {
        obj->localPosition.y -= moveSpeed * dt;
        height = obj->localPosition.y;
    }
    if (height < kCollectHeight && dangerRange && !dangerRange->gameObject()->ActiveSelf()) {
        // Shown, the circle's collider enters the world and finds whatever already lies under it.
        dangerRange->gameObject()->SetActive(true);
        dangerRange->StartRun(nullptr);
    }
    if (height <= 0) Bomb();
}

void MeteoriteBall::Bomb() {
    blown_ = true;
    GameControl::Instance()->CreateBombEffect(Object().WorldPosition());
    AudioControl::Instance()->PlaySound_Bomb();
    std::vector<Ball*> inside;
    if (dangerRange) {
        dangerRange->StopRun();
        inside = dangerRange->balls();
    }
    // Tools tell a game ended by a hazard from a drowning by this line right before "game over".
    Log::Info("meteorite struck: {} ducks inside", inside.size());
    for (Ball* body : inside) {
        body->ToDie();
        // A death that ended the game stopped the pond: the meteorite stays until the pond is cleared.
        if (!isRun) return;
    }
    Remove();
}

void MeteoriteBall::Remove() {
    isRun = false;
    BallControl::Instance()->Release(this);
}

}  // namespace fm
