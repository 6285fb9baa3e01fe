#pragma once
// The meteorite: not a pond body but a rock that falls from above the top wall straight onto a point of
// the pond (a duck's position when it was created). Its picture shrinks from double size while its shadow
// grows on the water from the start of the fall (kShadowStartScale) to full size at the landing, so the
// player sees where it will land. In the last 1.5 units of the fall its blast
// circle starts listing what lies below; on impact every listed body still inside is killed. It does
// not follow the duck and does not bounce.
//
// Template fields: moveTime (seconds of the fall), and the links obj (the falling picture, a child),
// shadowObj (the shadow on the water), dangerRange (the blast circle, a BallRangeTigger).
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class BallRangeTigger;
class GameObject;

class MeteoriteBall : public Behaviour {
public:
    // The shadow's size at the start of the fall, of its size at the landing.
    static constexpr float kShadowStartScale = 0.4f;
    // The falling picture starts collecting below this height above its target.
    static constexpr float kCollectHeight = 1.5f;

    // Template fields.
    GameObject* obj = nullptr;
    GameObject* shadowObj = nullptr;
    float moveTime = 2.5f;
    BallRangeTigger* dangerRange = nullptr;

    // Run-time fields.
    float moveSpeed = 0;
    float scaleSpeed = 0;
    bool isRun = false;
    // The point it falls on, in the pond.
    Vec2 targetPos;

    void Init(Vec2 pos);
    void StartRun() { isRun = true; }
    void StopRun() { isRun = false; }
    void Bomb();
    // It has landed (a meteorite whose blast ended the game is left in the pond, spent).
    bool HasBlown() const { return blown_; }
    // Back to the registry and the pool.
    void Remove();

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

private:
    bool blown_ = false;
    std::string objLink, shadowObjLink, dangerRangeLink;
};

}  // namespace fm
