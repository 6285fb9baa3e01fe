#pragma once
// The four walls on the edges of the screen and the geometric questions about the pond: is a circle
// inside, the nearest inside place, random points inside and just outside.
//
// The walls are placed from the main camera's viewport. The side walls are placed once, at creation;
// the top and bottom walls at Init and whenever the player toggles the side line, which moves them 4 %
// of the screen height inward. The inside test and the clamp use the positions cached at placing; the
// random points read the wall objects themselves.
//
// A wall object stands on the pond's edge line; its box collider lies entirely outside that line, so a
// body whose circle is inside the line does not touch the wall.
#include "data/SingleBehaviour.h"
#include "engine/Math.h"

namespace fm {

class GameObject;

class WallControl : public SingleBehaviour<WallControl> {
public:
    // Thickness of the wall boxes, and their length along the edge (well beyond the screen's corners).
    static constexpr float kWallThickness = 2.0f;
    static constexpr float kWallLength = 60.0f;

    GameObject* leftWall = nullptr;
    GameObject* rightWall = nullptr;
    GameObject* topWall = nullptr;
    GameObject* downWall = nullptr;
    Vec2 leftWallWorldPos, rightWallWorldPos, topWallWorldPos, downWallWorldPos;

    Vec2 LeftWallPos() const;
    Vec2 RightWallPos() const;
    Vec2 TopWallPos() const;
    Vec2 DownWallPos() const;

    void Awake() override;
    void Init();
    void OpenWallSideLine();
    void CloseWallSideLine();
    void ToOpenWallSideLine();
    void ToCloseWallSideLine();

    bool IsInWall(Vec2 worldPos, float radius) const;
    Vec2 GetCloseWallPos(Vec2 worldPos, float radius) const;
    Vec2 GetRandomInWallPoint() const;
    Vec2 GetRandomOutWallPoint() const;
    Vec2 GetPos_Left(float minDist, float maxDist) const;
    Vec2 GetPos_Right(float minDist, float maxDist) const;
    Vec2 GetPos_Up(float minDist, float maxDist) const;
    Vec2 GetPos_Down(float minDist, float maxDist) const;

private:
    GameObject* MakeWall(const char* name, Vec2 rebound, Vec2 outward);
    void PlaceTopAndBottom(float downViewportY, float topViewportY);
};

}  // namespace fm
