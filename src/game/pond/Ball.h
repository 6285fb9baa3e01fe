#pragma once
// Base of every pond body: ducks, rings, bombs and equipment. It owns the life cycle (created outside
// the walls, steered in, ready, lifted and dropped, merged or removed) and the movement model: a body
// drifts in a straight line at constant speed and takes a new heading at every contact. Subclasses add
// behaviour only through the On... hooks, which run in the order they are declared here.
//
// Bodies are pooled: Init brings every field back, and a body given back to the pool is deactivated,
// not destroyed. Whoever remembers a body across frames keeps a BallRef (handle + life serial), never a
// raw pointer: the serial changes at every Init, so a body reused for a new life no longer matches.
//
// Template fields: ballType ("Duck", "Ring", "Bomb", "Equip"), level, radius, initSpeed, speed, and the
// links outWallCollider, inWallCollider, handSelectCollider, selectStateImg (see ObjectLinks.h).
#include <cstdint>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/physics/PhysicsListener.h"

namespace fm {

class CircleCollider2D;
class GameObject;
class Rigidbody2D;

class Ball : public Behaviour, public PhysicsListener {
public:
    enum class BallType : int32_t { Duck = 0, Ring = 1, Bomb = 2, Meteorite = 3, Equip = 4 };

    // Template fields.
    BallType ballType = BallType::Duck;
    CircleCollider2D* outWallCollider = nullptr;
    CircleCollider2D* inWallCollider = nullptr;
    CircleCollider2D* handSelectCollider = nullptr;
    GameObject* selectStateImg = nullptr;
    int32_t level = 0;
    float radius = 0.5f;
    float initSpeed = 0.5f;
    float speed = 0.5f;

    // Run-time fields.
    int32_t initAngleDir = 0;
    int32_t angleDir = 0;
    Vec2 xySpeed;
    bool isReady = false;
    bool isRun = false;
    bool isSelect = false;
    bool isMerge = false;
    bool isBeShootTarget = false;
    float resetShootTargetTime = 0;
    std::string id;
    float timeScale = 1;
    float resetTime = 0;
    float currentTimeScale = 1;

    float Radius() const { return radius; }
    // How far the body keeps from the walls: its picture and its life ring are drawn a little beyond its
    // contact circle, and the whole of them stays inside the visible pond.
    float WallRadius() const;
    int32_t AngleDir() const { return angleDir; }
    bool IsReady() const { return isReady; }
    bool IsRun() const { return isRun; }
    bool IsSelect() const { return isSelect; }
    bool IsBeShootTarget() const { return isBeShootTarget; }
    BallType Type() const { return ballType; }
    int32_t Level() const { return level; }
    // Bumped by every Init: tells one life of a pooled body from the next.
    uint32_t Serial() const { return serial_; }
    Vec2 Position() const;
    Rigidbody2D* Body() const { return body_; }

    void Init(int32_t initAngleDir);
    void StartRun();
    void StopRun();
    void ToReady();
    void Ready();
    void ShowCollider();
    // Takes the body out of the pond: it stops and leaves the registry, which gives it back to the pool.
    // Each kind of body overrides it to leave its own list of the registry after the base steps.
    virtual void Remove();
    void ToDie();
    void Merge();
    void Select();
    void UnSelect();
    bool CheckIsCanSelect();
    bool CheckIsCanMerge(Ball* ball);
    void UpdateDragPos(Vec2 screenPos);
    void UpdateSelectCircleState0(bool active, bool isHand);
    void UpdateDirAngle(int32_t angle);
    void UpdateSpeed(Vec2 dir);
    void BeShoot(float _resetShootTargetTime);
    void UpdateTimeScale(float v, float _resetTime);
    void UpdateTimeScale();
    void SetTimeScale();
    void ResetTimeScale();
    void UpdateLayerToGameObj();
    void UpdateLayerToHandObj();
    void SetId(const std::string& _id) { id = _id; }

    // The game runs and no combo reward holds the pond still (meteorites fall by the same rule).
    static bool PondIsRunning();

    // The heading a body at `self` takes when it meets a body at `other` (both from the pond centre).
    static int32_t ContactHeading(Vec2 self, Vec2 other);

    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;
    void OnContactBegin2D(const Contact2D& contact) override;

protected:
    virtual void OnScreenUpdate(float dt) {}
    virtual void OnStartRun() {}
    virtual void OnStopRun() {}
    virtual void OnRemove() {}
    virtual void OnInit() {}
    virtual void CheckIsReady(float dt) {}
    virtual void OnToReady() {}
    virtual void OnReady() {}
    virtual void OnDie() {}
    virtual void OnUpdateSelectCircleState0(bool active) {}
    virtual void OnSelect() {}
    virtual void OnUnSelect() {}
    virtual bool OnCheckIsCanSelect() { return true; }
    virtual void OnMerge() {}
    virtual bool OnCheckIsCanMerge(Ball* ball) { return false; }
    virtual void OnUpdateLayerToGameObj(const std::string& sortLayer) {}
    virtual void OnUpdateLayerToHandObj(const std::string& sortLayer) {}
    virtual void OnUpdateAnimTimeScale() {}

    // Whether the circle of this body lies inside the walls where it stands now.
    bool IsInsideWalls() const;
    // The direction after meeting the wall whose line is at `wallPos` with `rebound`: only a component
    // heading into that wall is turned, so a body that touches a wall while already leaving it (inside
    // by less than the contact margin, dropped flush at the drag limit) is not sent back into it.
    Vec2 ReboundFrom(Vec2 wallPos, Vec2 rebound) const;
    // A ready body pressed against a wall line and heading into it bounces as if it had just met it;
    // a contact that began before a body-to-body bounce turned the body back into the wall sends no
    // second begin event.
    void KeepOffWalls(bool turn = true);  // turn: a body heading into a wall turns back too
    // Resolves a link of the template (ObjectLinks.h); null when absent.
    GameObject* Link(const std::string& path, const char* field);

    // Links as read from the template, resolved in Awake.
    float DrawnRadius() const;
    std::string outWallColliderLink, inWallColliderLink, handSelectColliderLink, selectStateImgLink;

private:
    void ApplyVelocity(Vec2 velocity);

    Rigidbody2D* body_ = nullptr;
    uint32_t serial_ = 0;
};

}  // namespace fm
