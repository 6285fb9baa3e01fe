/*
 * Moves a ball by physics and draws it as a UI image. Awake stores the starting pose, Init returns
 * to it and launches the body, and a contact picks a new direction that UpdateSpeed turns into a
 * velocity. Update copies the body's place to the image every frame.
 */
#include "screens/UiBallRigibody.h"

#include "engine/GameObject.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiRect.h"
#include "game/pond/Ball.h"
#include "game/control/ConfigData.h"
#include "game/pond/Wall.h"

namespace fm {

Rigidbody2D* UiBallRigibody::Body() const { return gameObject()->GetBehaviour<Rigidbody2D>(); }

void UiBallRigibody::Awake() {
    initPos = gameObject()->localPosition;
    initAngle = gameObject()->localRotation;
}

void UiBallRigibody::Init() {
    GameObject* o = gameObject();
    o->localPosition = initPos;
    o->localRotation = initAngle;
    if (Rigidbody2D* body = Body()) body->SetPosition(o->WorldPosition());
    // The speed must be set before the heading, because UpdateSpeed multiplies the direction by
    // it.
    speed = initSpeed;
    if (initAngleDir != -1) UpdateDirAngle(initAngleDir);
}

void UiBallRigibody::UpdateDirAngle(int angle) {
    angleDir = angle;
    UpdateSpeed(HeadingToDirection(angle));
}

void UiBallRigibody::UpdateSpeed(Vec2 dir) {
    xySpeed = dir;
    Rigidbody2D* body = Body();
    if (!body) return;
    if (dir.LengthSquared() < 1e-10f) body->SetAngularVelocity(0);
    body->SetVelocity(dir * speed);
}

void UiBallRigibody::OnContactBegin2D(const Contact2D& contact) {
    if (!contact.other) return;
    speed = colliderSpeed;
    if (contact.otherLayer == ConfigData::GetLayer(ConfigData::LayerName::Wall)) {
        Wall* wall = nullptr;
        for (GameObject* o = &contact.other->Object(); o && !wall; o = o->Parent()) wall = o->GetBehaviour<Wall>();
        Vec2 r = wall ? wall->Rebound() : Vec2{1, 1};
        // With a rebound of {-1, 1}, a direction of {0.6, 0.8} becomes {-0.6, 0.8}, and at
        // colliderSpeed 5 the velocity is {-3, 4}.
        UpdateSpeed({r.x * xySpeed.x, r.y * xySpeed.y});
        return;
    }
    UpdateDirAngle(Ball::ContactHeading(gameObject()->WorldPosition(), contact.other->BodyObject()->WorldPosition()));
}

void UiBallRigibody::Update(float dt) {
    UiRect* rect = view.Get();
    if (!rect) return;
    Vec2 viewport = Camera::Main().WorldToViewport(gameObject()->WorldPosition());
    Vec2 canvas = UiCanvas::CanvasSize();
    rect->SetAnchors({0, 0}, {0, 0});
    // A viewport point of (0.5, 0.5) on a 1280 by 720 canvas gives (640, 360).
    rect->gameObject()->localPosition = {viewport.x * canvas.x, viewport.y * canvas.y};
}

}  // namespace fm
