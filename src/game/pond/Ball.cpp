#include "game/pond/Ball.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/pond/BallControl.h"
#include "game/control/ConfigData.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/control/ObjectLinks.h"
#include "game/pond/PondConfig.h"
#include "game/pond/Wall.h"
#include "game/pond/WallControl.h"

namespace fm {
namespace {

// Turns of less than this many degrees toward the centre are not worth a new heading while entering.
constexpr float kEnterAimTolerance = 5.0f;

Ball::BallType ParseBallType(JsonReader& fields) {
    std::string name = fields.String("ballType", "Duck");
    if (name == "Duck") return Ball::BallType::Duck;
    if (name == "Ring") return Ball::BallType::Ring;
    if (name == "Bomb") return Ball::BallType::Bomb;
    if (name == "Equip") return Ball::BallType::Equip;
    fields.Fail("ballType", "expected \"Duck\", \"Ring\", \"Bomb\" or \"Equip\", found \"" + name + "\"");
}

void Switch(CircleCollider2D* collider, bool on) {
    if (collider) collider->SetEnabled(on);
}

}  // namespace

void Ball::ReadFields(JsonReader& fields) {
    ballType = ParseBallType(fields);
    level = fields.Int("level", level, 0, ConfigData::kMaxLevel);
    // A pond is about ten units across; anything far beyond is a typing error that physics cannot take.
    radius = fields.Float("radius", radius, 0, 100);
    if (radius <= 0) fields.Fail("radius", "must be above 0");
    initSpeed = fields.Float("initSpeed", initSpeed, -1000, 1000);
    speed = fields.Float("speed", speed, -1000, 1000);
    outWallColliderLink = fields.String("outWallCollider", "");
    inWallColliderLink = fields.String("inWallCollider", "");
    handSelectColliderLink = fields.String("handSelectCollider", "");
    selectStateImgLink = fields.String("selectStateImg", "");
}

GameObject* Ball::Link(const std::string& path, const char* field) {
    return path.empty() ? nullptr : ObjectLinks::FindObject(Object(), path, field);
}

void Ball::Awake() {
    body_ = Object().GetBehaviour<Rigidbody2D>();
    if (!body_) Log::Error("\"{}\": a pond body needs a Rigidbody2D on its own object; it will not move", Object().Name());
    outWallCollider = ObjectLinks::FindCircleCollider(Object(), outWallColliderLink, "outWallCollider");
    inWallCollider = ObjectLinks::FindCircleCollider(Object(), inWallColliderLink, "inWallCollider");
    handSelectCollider = ObjectLinks::FindCircleCollider(Object(), handSelectColliderLink, "handSelectCollider");
    selectStateImg = Link(selectStateImgLink, "selectStateImg");
}

Vec2 Ball::Position() const { return Object().WorldPosition(); }

bool Ball::IsInsideWalls() const { return WallControl::Instance()->IsInWall(Position(), radius); }

bool Ball::PondIsRunning() {
    GameControl* game = GameControl::Instance();
    GameCombo* combo = game->GetGameCombo();
    return game->IsRun() && !(combo && combo->isComboRewarding);
}

void Ball::ApplyVelocity(Vec2 velocity) {
    // A body that does not run keeps still, whatever its heading says (it resumes that heading later).
    if (body_) body_->SetVelocity(isRun ? velocity : Vec2{0, 0});
}

// ---- life cycle ----

void Ball::Init(int32_t _initAngleDir) {
    ++serial_;
    isReady = false;
    isSelect = false;
    isMerge = false;
    isBeShootTarget = false;
    if (selectStateImg) selectStateImg->SetActive(false);
    Switch(outWallCollider, true);
    Switch(inWallCollider, false);
    initAngleDir = _initAngleDir;
    UpdateTimeScale(PondConfig().TimeScaleDefault, -1);
    OnInit();
}

void Ball::StartRun() {
    // A body made while the game is halted or over waits: the game's own start sets every body running.
    if (!GameControl::Instance()->IsRun()) return;
    isRun = true;
    UpdateDirAngle(initAngleDir);
    OnStartRun();
}

void Ball::StopRun() {
    isRun = false;
    // A later StartRun resumes the last heading set from an angle.
    initAngleDir = angleDir;
    UpdateSpeed({0, 0});
    OnStopRun();
}

void Ball::Ready() {
    isReady = true;
    ShowCollider();
    UpdateSpeed(xySpeed);
    OnReady();
}

void Ball::ToReady() {
    OnToReady();
    Ready();
}

void Ball::ShowCollider() {
    if (isSelect) return;
    Switch(inWallCollider, true);
    Switch(outWallCollider, false);
    Switch(handSelectCollider, true);
}

void Ball::Remove() {
    isReady = false;
    OnRemove();
    StopRun();
}

void Ball::ToDie() { OnDie(); }

void Ball::Merge() {
    isMerge = true;
    OnMerge();
}

// ---- the finger ----

void Ball::Select() {
    isSelect = true;
    ApplyVelocity({0, 0});
    UpdateLayerToHandObj();
    Switch(inWallCollider, false);
    Switch(outWallCollider, false);
    Switch(handSelectCollider, false);
    OnSelect();
}

void Ball::UnSelect() {
    isSelect = false;
    ShowCollider();
    UpdateLayerToGameObj();
    UpdateSpeed(xySpeed);
    OnUnSelect();
}

bool Ball::CheckIsCanSelect() { return OnCheckIsCanSelect(); }
bool Ball::CheckIsCanMerge(Ball* ball) { return OnCheckIsCanMerge(ball); }

void Ball::UpdateDragPos(Vec2 screenPos) {
    Vec2 p = Camera::Main().ScreenToWorld(screenPos);
    WallControl* walls = WallControl::Instance();
    if (!walls->IsInWall(p, radius)) p = walls->GetCloseWallPos(p, radius);
    Object().localPosition = p;
    if (body_) body_->SetPosition(Object().WorldPosition());
}

void Ball::UpdateSelectCircleState0(bool active, bool isHand) {
    // With the select guide on, the hand never hides a highlight: the guide owns it.
    if (isHand && GameData::Instance()->isOpenSelectBoot && !active) return;
    if (selectStateImg) selectStateImg->SetActive(active);
    OnUpdateSelectCircleState0(active);
}

// ---- movement ----

void Ball::UpdateDirAngle(int32_t angle) {
    xySpeed = HeadingToDirection(angle);
    angleDir = angle;
    UpdateSpeed(xySpeed);
}

void Ball::UpdateSpeed(Vec2 dir) {
    xySpeed = dir;
    if (dir.LengthSquared() < 1e-10f && body_) body_->SetAngularVelocity(0);
    ApplyVelocity(dir * speed * currentTimeScale);
}

void Ball::Update(float dt) {
    if (!isRun || isMerge || !PondIsRunning()) return;
    if (isBeShootTarget) {
        resetShootTargetTime -= dt;
        if (resetShootTargetTime <= 0) isBeShootTarget = false;
    }
    if (timeScale != 1) {
        resetTime -= dt;
        if (resetTime <= 0) {
            timeScale = 1;
            SetTimeScale();
        }
    }
    if (!isReady) {
        Vec2 p = Position();
        float a = std::atan2(0 - p.y, 0 - p.x) * 180.0f / kPi;
        // Keep re-aiming at the centre while the heading is more than a few degrees off; initAngleDir
        // stays, so the test is against the birth heading every frame.
        if (std::fabs(a - static_cast<float>(initAngleDir)) > kEnterAimTolerance) UpdateDirAngle(static_cast<int32_t>(a));
        // Entering ignores every speed factor: a slowed pond must not keep bodies outside.
        Vec2 entering = xySpeed * initSpeed;
        if (body_ && (body_->Velocity() - entering).LengthSquared() >= 1e-10f) body_->SetVelocity(entering);
        CheckIsReady(dt);
    }
    if (isReady) {
        KeepOffWalls();
        OnScreenUpdate(dt);
    }
}

Vec2 Ball::ReboundFrom(Vec2 wallPos, Vec2 rebound) const {
    Vec2 p = Position();
    Vec2 dir = xySpeed;
    if (rebound.x < 0 && dir.x * (wallPos.x - p.x) > 0) dir.x = -dir.x;
    if (rebound.y < 0 && dir.y * (wallPos.y - p.y) > 0) dir.y = -dir.y;
    return dir;
}

void Ball::KeepOffWalls() {
    constexpr float kContactMargin = 0.03f;  // Box2D's contact skin around the wall boxes, with room to spare
    const WallControl* w = WallControl::Instance();
    Vec2 p = Position(), placed = p;
    float r = radius + kContactMargin;
    if (w->IsInWall(p, r)) return;  // nowhere near a wall: the common case
    Vec2 dir = xySpeed;
    // Per axis: a body at a wall heading into it turns back, and is set just off the wall, so that one
    // leaving at a shallow angle (or swimming along it) does not rub along it for seconds.
    auto keep = [](float& pos, float& d, float low, float high, float r) {
        if (pos - r < low) {
            if (d < 0) d = -d;
            pos = low + r;
        } else if (pos + r > high) {
            if (d > 0) d = -d;
            pos = high - r;
        }
    };
    keep(placed.x, dir.x, w->leftWallWorldPos.x, w->rightWallWorldPos.x, r);
    keep(placed.y, dir.y, w->downWallWorldPos.y, w->topWallWorldPos.y, r);
    if (placed.x != p.x || placed.y != p.y) {
        Object().SetWorldPosition(placed);
        if (body_) body_->SetPosition(placed);
    }
    if (dir.x != xySpeed.x || dir.y != xySpeed.y) UpdateSpeed(dir);
}

int32_t Ball::ContactHeading(Vec2 p, Vec2 q) {
    float lengths = std::sqrt(p.LengthSquared() * q.LengthSquared());
    float theta = 0;
    if (lengths >= 1e-15f) theta = std::acos(std::clamp(Vec2::Dot(p, q) / lengths, -1.0f, 1.0f)) * 57.29578f;
    int32_t heading = static_cast<int32_t>(theta);
    if (p.x < q.x && p.y > q.y) heading += 90;
    else if (p.x < q.x && p.y < q.y) heading += 180;
    else if (p.x > q.x && p.y < q.y) heading += 270;
    return heading;
}

void Ball::OnContactBegin2D(const Contact2D& contact) {
    if (!isReady || !isRun || !contact.other) return;
    if (contact.otherLayer == ConfigData::GetLayer(ConfigData::LayerName::Wall)) {
        Wall* wall = nullptr;
        for (GameObject* o = &contact.other->Object(); o && !wall; o = o->Parent()) wall = o->GetBehaviour<Wall>();
        if (!wall) return;
        // The direction flips but angleDir stays: a stopped body resumes its heading from before.
        UpdateSpeed(ReboundFrom(wall->Object().WorldPosition(), wall->Rebound()));
        return;
    }
    GameObject* other = contact.other->BodyObject();
    UpdateDirAngle(ContactHeading(Position(), other->WorldPosition()));
}

// ---- speed factors ----

void Ball::BeShoot(float _resetShootTargetTime) {
    resetShootTargetTime = _resetShootTargetTime;
    isBeShootTarget = true;
}

void Ball::SetTimeScale() {
    currentTimeScale = timeScale != 1 ? timeScale : GameControl::Instance()->TimeScale();
    OnUpdateAnimTimeScale();
}

void Ball::UpdateTimeScale(float v, float _resetTime) {
    timeScale = v;
    resetTime = _resetTime == -1 ? PondConfig().TimeScaleResetTime : _resetTime;
    SetTimeScale();
}

void Ball::UpdateTimeScale() {
    SetTimeScale();
    if (isReady) UpdateSpeed(xySpeed);
}

void Ball::ResetTimeScale() {
    timeScale = 1;
    SetTimeScale();
}

void Ball::UpdateLayerToGameObj() { OnUpdateLayerToGameObj(ConfigData::Name(ConfigData::SortLayer::GameObj)); }
void Ball::UpdateLayerToHandObj() { OnUpdateLayerToHandObj(ConfigData::Name(ConfigData::SortLayer::HandObj)); }

}  // namespace fm
