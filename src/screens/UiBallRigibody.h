#pragma once
// A ball that drifts and bounces behind the home menu. It is a physics body on the "Ball" layer of the
// world, so the pond's walls and the other home balls bounce it by the same rule as a pond body (a wall
// flips the direction by its rebound vector; another body sets a heading from the two positions), but in
// every state. Its picture is a UI image under the home menu (`view`), placed each frame at the screen
// point of the body, so the menu's panels draw over it and it hides with the menu.
// The balls start at `initSpeed` and move at `colliderSpeed` after their first contact.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/physics/PhysicsListener.h"

namespace fm {

class Rigidbody2D;
class UiRect;

class UiBallRigibody : public Behaviour, public PhysicsListener {
public:
    int initAngleDir = -1;  // degrees; -1 keeps the current motion
    float initSpeed = 1;
    float colliderSpeed = 5;
    float speed = 0;
    Vec2 xySpeed;
    int angleDir = 0;
    Vec2 initPos;
    float initAngle = 0;
    Ref<UiRect> view;

    void Awake() override;
    void Update(float dt) override;
    void OnContactBegin2D(const Contact2D& contact) override;

    void Init();
    void UpdateDirAngle(int angle);
    void UpdateSpeed(Vec2 dir);

private:
    Rigidbody2D* Body() const;
};

}  // namespace fm
