#include "game/pond/WallControl.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/pond/Wall.h"

namespace fm {
namespace {

// How far the side line moves the top and bottom walls inward, as a share of the screen height.
constexpr float kSideLineInset = 0.04f;
// Entry points lie this far beyond a wall, and at least the larger distance from the corners.
constexpr float kOutMinDist = 0.5f;
constexpr float kOutMaxDist = 2.0f;
// Random inside points keep this far from every wall.
constexpr float kInMargin = 5.0f;

Vec2 ViewportToWorld(Vec2 viewport) { return Camera::Main().ViewportToWorld(viewport); }

// A draw between two bounds in either order, both ends possible.
float Between(float a, float b) { return Random::Range(std::min(a, b), std::max(a, b)); }

}  // namespace

GameObject* WallControl::MakeWall(const char* name, Vec2 rebound, Vec2 outward) {
    GameObject* wall = gameObject()->GetScene().CreateObject(name, gameObject());
    wall->AddBehaviour<Wall>()->rebound = rebound;
    auto* box = wall->AddBehaviour<BoxCollider2D>();
    bool vertical = outward.x != 0;
    box->SetSize(vertical ? Vec2{kWallThickness, kWallLength} : Vec2{kWallLength, kWallThickness});
    box->SetOffset(outward * (kWallThickness / 2));
    box->SetLayer("Wall");
    return wall;
}

void WallControl::Awake() {
    // The scene may bring its own walls; any it leaves out are made here.
    if (!leftWall) leftWall = MakeWall("LeftWall", {-1, 1}, {-1, 0});
    if (!rightWall) rightWall = MakeWall("RightWall", {-1, 1}, {1, 0});
    if (!topWall) topWall = MakeWall("TopWall", {1, -1}, {0, 1});
    if (!downWall) downWall = MakeWall("DownWall", {1, -1}, {0, -1});

    leftWallWorldPos = ViewportToWorld({0, 0.5f});
    rightWallWorldPos = ViewportToWorld({1, 0.5f});
    rightWall->SetWorldPosition(rightWallWorldPos);
    leftWall->localPosition = leftWallWorldPos;
    // Until Init reads the player's setting the pond spans the whole screen.
    PlaceTopAndBottom(0);
}

Vec2 WallControl::LeftWallPos() const { return leftWall->WorldPosition(); }
Vec2 WallControl::RightWallPos() const { return rightWall->WorldPosition(); }
Vec2 WallControl::TopWallPos() const { return topWall->WorldPosition(); }
Vec2 WallControl::DownWallPos() const { return downWall->WorldPosition(); }

void WallControl::Init() {
    if (GameData::Instance()->isOpenWallSideLine) ToOpenWallSideLine();
    else ToCloseWallSideLine();
}

void WallControl::OpenWallSideLine() {
    GameData::Instance()->UpdateOpenWallSideLine(true);
    ToOpenWallSideLine();
}

void WallControl::CloseWallSideLine() {
    GameData::Instance()->UpdateOpenWallSideLine(false);
    ToCloseWallSideLine();
}

void WallControl::ToOpenWallSideLine() { PlaceTopAndBottom(kSideLineInset); }
void WallControl::ToCloseWallSideLine() { PlaceTopAndBottom(0); }

void WallControl::SetScreenInsets(float topShare, float bottomShare) {
    topInset_ = std::clamp(topShare, 0.0f, 0.4f);
    bottomInset_ = std::clamp(bottomShare, 0.0f, 0.4f);
    PlaceTopAndBottom(sideLineShare_);
}

void WallControl::PlaceTopAndBottom(float inwardShare) {
    sideLineShare_ = inwardShare;
    topWallWorldPos = ViewportToWorld({0.5f, 1 - topInset_ - inwardShare});
    downWallWorldPos = ViewportToWorld({0.5f, bottomInset_ + inwardShare});
    topWall->SetWorldPosition(topWallWorldPos);
    downWall->SetWorldPosition(downWallWorldPos);
}

bool WallControl::IsInWall(Vec2 p, float r) const {
    return leftWallWorldPos.x < p.x - r && rightWallWorldPos.x > p.x + r && topWallWorldPos.y > p.y + r &&
           downWallWorldPos.y < p.y - r;
}

Vec2 WallControl::GetCloseWallPos(Vec2 p, float r) const {
    // The order matters when the pond is narrower than the circle: the right and top walls win.
    if (p.x - r < leftWallWorldPos.x) p.x = leftWallWorldPos.x + r;
    if (p.y - r < downWallWorldPos.y) p.y = downWallWorldPos.y + r;
    if (rightWallWorldPos.x < p.x + r) p.x = rightWallWorldPos.x - r;
    if (topWallWorldPos.y < p.y + r) p.y = topWallWorldPos.y - r;
    return p;
}

Vec2 WallControl::GetRandomInWallPoint() const {
    float x = Between(LeftWallPos().x + kInMargin, RightWallPos().x - kInMargin);
    float y = Between(DownWallPos().y + kInMargin, TopWallPos().y - kInMargin);
    return {x, y};
}

Vec2 WallControl::GetRandomOutWallPoint() const {
    switch (Random::Range(0, 4)) {
        case 0: return GetPos_Left(kOutMinDist, kOutMaxDist);
        case 1: return GetPos_Right(kOutMinDist, kOutMaxDist);
        case 2: return GetPos_Up(kOutMinDist, kOutMaxDist);
        default: return GetPos_Down(kOutMinDist, kOutMaxDist);
    }
}

Vec2 WallControl::GetPos_Left(float minDist, float maxDist) const {
    float u = Between(minDist, maxDist);
    return {LeftWallPos().x - u, Between(DownWallPos().y + maxDist, TopWallPos().y - maxDist)};
}

Vec2 WallControl::GetPos_Right(float minDist, float maxDist) const {
    float u = Between(minDist, maxDist);
    return {RightWallPos().x + u, Between(DownWallPos().y + maxDist, TopWallPos().y - maxDist)};
}

Vec2 WallControl::GetPos_Up(float minDist, float maxDist) const {
    float u = Between(minDist, maxDist);
    return {Between(LeftWallPos().x + maxDist, RightWallPos().x - maxDist), TopWallPos().y + u};
}

Vec2 WallControl::GetPos_Down(float minDist, float maxDist) const {
    float u = Between(minDist, maxDist);
    return {Between(LeftWallPos().x + maxDist, RightWallPos().x - maxDist), DownWallPos().y - u};
}

}  // namespace fm
