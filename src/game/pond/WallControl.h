#pragma once
// The four walls on the edges of the screen and the geometric questions about the pond: is a circle
// inside, the nearest inside place, random points inside and just outside.
//
// The walls are placed from the main camera's viewport. The side walls are placed once, at creation;
// the top and bottom walls at Init, whenever the player toggles the side line, which moves them 4 %
// of the screen height inward, and when the display gives the pond its screen insets: the HUD's band
// (with the safe margin of a tall phone) at the top and the safe margin at the bottom, so no body drifts
// under the score plate. Without a display the pond spans the whole screen. The inside test and the clamp use the positions cached at placing; the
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
    // The shares of the screen height the pond leaves to the display at the top and the bottom; the
    // side line then moves the walls inward from these lines.
    void SetScreenInsets(float topShare, float bottomShare);
    float TopInset() const { return topInset_; }
    float BottomInset() const { return bottomInset_; }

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
    void PlaceTopAndBottom(float inwardShare);

    float topInset_ = 0;
    float bottomInset_ = 0;
    float sideLineShare_ = 0;
};

}  // namespace fm
