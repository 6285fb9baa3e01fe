#pragma once
// The orthographic main camera. The view is 16 world units tall and as wide as the screen's aspect
// allows (9 at 9:16), centred on `position` (the pond's centre is the world origin).
// Coordinate spaces:
//   world    - units, y up
//   viewport - (0, 0) bottom left to (1, 1) top right of the view
//   screen   - output pixels, (0, 0) top left, y down (what touches report)
#include "engine/Math.h"

namespace fm {

class Camera {
public:
    static constexpr float kDefaultHalfHeight = 8.0f;

    // The camera of the running presentation; without one, a 540 x 960 camera so that game logic and
    // tests still get the portrait geometry.
    static Camera& Main();

    Vec2 position{0, 0};
    float orthographicSize = kDefaultHalfHeight;  // half the view height in world units

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    float Aspect() const { return static_cast<float>(width_) / static_cast<float>(height_); }
    float ViewHeight() const { return orthographicSize * 2; }
    float ViewWidth() const { return ViewHeight() * Aspect(); }
    // Screen pixels per world unit.
    float PixelsPerUnit() const { return static_cast<float>(height_) / ViewHeight(); }

    Vec2 WorldToViewport(Vec2 world) const;
    Vec2 ViewportToWorld(Vec2 viewport) const;
    Vec2 ViewportToScreen(Vec2 viewport) const;
    Vec2 ScreenToViewport(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const { return ViewportToScreen(WorldToViewport(world)); }
    Vec2 ScreenToWorld(Vec2 screen) const { return ViewportToWorld(ScreenToViewport(screen)); }

private:
    int width_ = 540;
    int height_ = 960;
};

}  // namespace fm
