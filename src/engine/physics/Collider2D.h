#pragma once
// Base of the colliders. A collider puts one Box2D fixture into the world while it is enabled and its
// object is active; switching it off, deactivating the object (pooling) or destroying it takes the
// fixture out again, and every trigger overlap it had ends with a leave event.
//
// The fixture goes onto the nearest Rigidbody2D on the collider's object or its parents; a collider
// with none gets a static body of its own that follows its object (walls, fixed circles).
//
// A collider on a layer that meets no layer (the pick circles) can only be found by point queries: it
// keeps its shape on the body without a fixture, out of Box2D's broad phase, where in a crowded pond it
// cost about as much as the body it picks; the world tests it itself, and the body still weighs it.
//
// Template fields: "layer" (a layer name, default: the configured default layer), "isTrigger" (default false), "offset"
// ([x, y] in the object's local space), "density" (default 1), "enabled" (default true).
#include <memory>
#include <string_view>

#include "engine/physics/CollisionMatrix.h"

#include "engine/Behaviour.h"
#include "engine/Math.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace fm {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Behaviour {
public:
    Collider2D();  // out of line, with the destructor: b2Shape is only declared here
    ~Collider2D() override;

    int Layer() const { return layer_; }
    void SetLayer(int layer);
    // Unknown names are logged and leave the layer as it was; returns whether the name was known.
    bool SetLayer(std::string_view layerName);

    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    float Density() const { return density_; }
    void SetDensity(float density);

    // True while the collider is in the world (with its fixture, or its shape for point queries only).
    bool IsInWorld() const { return fixture_ != nullptr || queryShape_ != nullptr; }
    // Whether it is in the world for point queries only (its layer meets no layer).
    bool ForQueriesOnly() const { return queryShape_ != nullptr; }
    // The body the fixture sits on, or null for a collider with a body of its own or none at all.
    Rigidbody2D* AttachedRigidbody() const { return rigidbody_; }
    // The object whose position the body follows: the rigidbody's object, else the collider's own.
    GameObject* BodyObject() const;
    // Whether the world point lies inside the collider as it is in the world now.
    bool ContainsPoint(Vec2 worldPoint) const;

    void ReadFields(JsonReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The collider's placement relative to the body it sits on.
    struct ShapeFrame {
        Vec2 centre;      // in the body's frame
        float angle = 0;  // radians, relative to the body
        Vec2 scale{1, 1}; // absolute world scale of the collider's object
    };
    virtual std::unique_ptr<b2Shape> MakeShape(const ShapeFrame& frame) const = 0;
    // Subclasses call this after changing their size, so the fixture follows at once.
    void RefreshShape();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    void EnterWorld();
    void LeaveWorld();
    // The rigidbody is destroying its Box2D body, which takes the fixture with it.
    void ForgetFixture();
    ShapeFrame ComputeFrame() const;
    // Called before each step: follows changes of the object's scale and placement.
    void SyncBeforeStep();
    void ApplyFilter();
    bool LayerMeetsNothing() const { return CollisionMatrix::MaskBits(layer_) == 0; }
    // The body the collider's shape sits on, as Box2D has placed it.
    const b2Body* ShapeBody() const;
    // A query-only collider: its shape's centre in the world, and its mass as a fixture would have it.
    Vec2 QueryCentre() const;

    int layer_ = CollisionMatrix::DefaultLayer();
    bool isTrigger_ = false;
    Vec2 offset_;
    float density_ = 1;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body of a collider without a rigidbody
    b2Fixture* fixture_ = nullptr;
    std::unique_ptr<b2Shape> queryShape_;  // instead of the fixture, on a layer that meets nothing
    ShapeFrame builtFrame_;
    Vec2 builtLocalPosition_;
    float builtLocalRotation_ = 0;
    Vec2 ownBodyPosition_;
    float ownBodyRotation_ = 0;
    int worldIndex_ = -1;  // slot in the world's list of colliders in the world
};

}  // namespace fm
