/*
 * Puts a collider's shape into the Box2D world, keeps it in line with its object and takes it out
 * again. EnterWorld picks the body (the nearest Rigidbody2D's, else a static one of its own),
 * computes the shape's frame on it and asks the subclass for the shape; LeaveWorld undoes this on
 * disabling, destroying and rebuilding. Setters store the new value first, then update the live
 * shape or leave and enter again. Before a step, SyncBeforeStep compares the object with the
 * placement recorded at the last build. Changes call Disturb, because a world at rest skips its
 * steps.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace fm {
namespace {

constexpr float kDegToRad = kPi / 180.0f;
// Compared with the last applied value, not the last step's, so slow drift adds up: at 4e-6 a step
// from zero, the third step (1.2e-5) is applied.
constexpr float kTolerance = 1e-5f;

bool Differs(float a, float b) { return std::fabs(a - b) > kTolerance; }
bool Differs(Vec2 a, Vec2 b) { return Differs(a.x, b.x) || Differs(a.y, b.y); }

// The search starts at the object itself, so its own rigidbody wins over a parent's.
Rigidbody2D* NearestRigidbody(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent())
        if (auto* rb = o->GetBehaviour<Rigidbody2D>()) return rb;
    return nullptr;
}

}  // namespace

Collider2D::Collider2D() = default;

// Repeating LeaveWorld after OnDisable or OnDestroy does nothing: the pointers are null and
// worldIndex_ is -1 by then.
Collider2D::~Collider2D() { LeaveWorld(); }

void Collider2D::SetLayer(int layer) {
    if (!CollisionMatrix::IsValidLayer(layer)) {
        Log::Error("collider on \"{}\": there is no collision layer {}", gameObject() ? Object().Name() : "", layer);
        return;
    }
    layer_ = layer;
    ApplyFilter();
}

bool Collider2D::SetLayer(std::string_view layerName) {
    auto layer = CollisionMatrix::LayerByName(layerName);
    if (!layer) {
        Log::Error("collider on \"{}\": unknown collision layer \"{}\"", gameObject() ? Object().Name() : "", layerName);
        return false;
    }
    SetLayer(*layer);
    return true;
}

void Collider2D::SetTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    // Box2D keeps old contacts of a fixture whose sensor flag flips; a fresh fixture starts clean.
    if (IsInWorld()) {
        LeaveWorld();
        EnterWorld();
    }
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    RefreshShape();
}

// Box2D's SetDensity leaves the body's mass alone until ResetMassData. A query-only collider has
// no fixture to update, so there KeepMass alone passes the change on.
void Collider2D::SetDensity(float density) {
    density_ = density;
    if (fixture_) {
        world_->Disturb();
        fixture_->SetDensity(density);
        fixture_->GetBody()->ResetMassData();
    }
    if (rigidbody_) rigidbody_->KeepMass();
}

// Outside the world rigidbody_ is null, so this gives the collider's own object even if a parent
// has a rigidbody.
GameObject* Collider2D::BodyObject() const { return rigidbody_ ? rigidbody_->gameObject() : gameObject(); }

bool Collider2D::ContainsPoint(Vec2 worldPoint) const {
    if (fixture_) return fixture_->TestPoint({worldPoint.x, worldPoint.y});
    // The same test as the fixture's, on the body where the last step (or a placing) put it.
    return queryShape_ && queryShape_->TestPoint(ShapeBody()->GetTransform(), {worldPoint.x, worldPoint.y});
}

const b2Body* Collider2D::ShapeBody() const { return ownBody_ ? ownBody_ : rigidbody_ ? rigidbody_->Body() : nullptr; }

// Needs queryShape_, and with it a body. A circle gives its centre and a polygon its centroid;
// another shape type falls back to the body's origin. With the body at (3, 1) turned by 90
// degrees, a local centre (1, 0) becomes (3, 2).
Vec2 Collider2D::QueryCentre() const {
    b2Vec2 local(0, 0);
    if (queryShape_->GetType() == b2Shape::e_circle) local = static_cast<const b2CircleShape*>(queryShape_.get())->m_p;
    else if (queryShape_->GetType() == b2Shape::e_polygon) local = static_cast<const b2PolygonShape*>(queryShape_.get())->m_centroid;
    b2Vec2 world = b2Mul(ShapeBody()->GetTransform(), local);
    return {world.x, world.y};
}

void Collider2D::ReadFields(JsonReader& fields) {
    // A missing layer keeps the current one, while the other fields fall back to their defaults.
    if (fields.Has("layer")) {
        std::string name = fields.String("layer");
        auto layer = CollisionMatrix::LayerByName(name);
        if (!layer) fields.Fail("layer", "unknown collision layer \"" + name + "\"");
        layer_ = *layer;
    }
    isTrigger_ = fields.Bool("isTrigger", false);
    offset_ = fields.Vector2("offset", {});
    density_ = fields.Float("density", 1);
    if (density_ < 0) fields.Fail("density", "must not be negative");
    SetEnabled(fields.Bool("enabled", true));
}

void Collider2D::OnEnable() { EnterWorld(); }
void Collider2D::OnDisable() { LeaveWorld(); }
void Collider2D::OnDestroy() { LeaveWorld(); }

// Depends on rigidbody_, so EnterWorld must choose the body before calling this.
Collider2D::ShapeFrame Collider2D::ComputeFrame() const {
    GameObject& own = Object();
    ShapeFrame frame;
    Vec2 s = own.WorldScale();
    frame.scale = {std::fabs(s.x), std::fabs(s.y)};
    GameObject* bodyObject = rigidbody_ ? rigidbody_->gameObject() : &own;
    // The body already carries this object's position and rotation, leaving just the scaled
    // offset. The centre uses the signed scale, the size the absolute one: offset (0.5, 0) at
    // scale (-2, 1) gives centre (-1, 0) and scale (2, 1).
    if (bodyObject == &own) {
        frame.centre = {offset_.x * s.x, offset_.y * s.y};
    } else {
        // For a child, the offset goes to world space and back into the body's frame. With the
        // body at (10, 5) turned by 90 degrees and the offset point at (10, 7), the difference (0,
        // 2) turns back to (2, 0).
        Vec2 world = own.LocalToWorld(offset_);
        frame.centre = Rotate(world - bodyObject->WorldPosition(), -bodyObject->WorldRotation());
        frame.angle = (own.WorldRotation() - bodyObject->WorldRotation()) * kDegToRad;
    }
    return frame;
}

void Collider2D::EnterWorld() {
    if (IsInWorld() || !gameObject() || !IsActiveAndEnabled()) return;
    if (!world_) world_ = PhysicsWorld::Find();
    if (!world_) {
        Log::Error("collider on \"{}\": no physics world in this app; it stays out of the world", Object().Name());
        return;
    }
    // Box2D does not allow bodies or fixtures to be created while it is stepping.
    if (world_->World().IsLocked()) {
        Log::Error("collider on \"{}\": switched on during the physics step; left off", Object().Name());
        return;
    }
    b2Body* body = nullptr;
    rigidbody_ = NearestRigidbody(&Object());
    if (rigidbody_) {
        body = rigidbody_->EnsureBody();
        if (!body) {
            // Cleared because Attach has not run, so a later LeaveWorld must not detach from this
            // rigidbody.
            rigidbody_ = nullptr;
            return;
        }
        rigidbody_->Attach(this);
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        // Remembered so that SyncBeforeStep can tell when the object has moved away from its
        // static body.
        ownBodyPosition_ = Object().WorldPosition();
        ownBodyRotation_ = Object().WorldRotation();
        def.position.Set(ownBodyPosition_.x, ownBodyPosition_.y);
        def.angle = ownBodyRotation_ * kDegToRad;
        ownBody_ = world_->World().CreateBody(&def);
        body = ownBody_;
    }
    builtFrame_ = ComputeFrame();
    builtLocalPosition_ = Object().localPosition;
    builtLocalRotation_ = Object().localRotation;
    std::unique_ptr<b2Shape> shape = MakeShape(builtFrame_);
    if (LayerMeetsNothing()) {
        // The shape is kept here instead of going to CreateFixture; QueryPoint finds it through
        // the world's collider list.
        queryShape_ = std::move(shape);
        world_->AddCollider(this);
        world_->Disturb();
        if (rigidbody_) rigidbody_->KeepMass();
        return;
    }
    b2FixtureDef def;
    // CreateFixture clones the shape, so the local one may be freed on return.
    def.shape = shape.get();
    def.density = density_;
    def.friction = 0;      // the game decides headings itself
    def.restitution = 0;
    def.isSensor = isTrigger_;
    def.filter.categoryBits = CollisionMatrix::CategoryBits(layer_);
    def.filter.maskBits = CollisionMatrix::MaskBits(layer_);
    // PointQuery casts this back to a collider, so the fixture must be gone before the collider
    // is; the destructor sees to that.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    fixture_ = body->CreateFixture(&def);
    world_->AddCollider(this);
    world_->Disturb();
    if (rigidbody_) rigidbody_->KeepMass();
}

void Collider2D::LeaveWorld() {
    if (worldIndex_ >= 0) world_->RemoveCollider(this);
    // A body of its own is destroyed together with its fixture; on a rigidbody just the fixture
    // goes, and a query shape there has nothing in Box2D to remove.
    if (IsInWorld()) {
        world_->Disturb();
        // Box2D ends the fixture's contacts here; the recorder turns them into trigger leaves.
        if (ownBody_) world_->World().DestroyBody(ownBody_);
        else if (fixture_) fixture_->GetBody()->DestroyFixture(fixture_);
    }
    fixture_ = nullptr;
    queryShape_.reset();
    ownBody_ = nullptr;
    if (rigidbody_) {
        rigidbody_->Detach(this);
        rigidbody_->KeepMass();
    }
    rigidbody_ = nullptr;
}

// Destroys no fixture and does not call Detach, as the rigidbody is already tearing its body down.
// ownBody_ needs no reset: it is null while a rigidbody is attached.
void Collider2D::ForgetFixture() {
    if (worldIndex_ >= 0) world_->RemoveCollider(this);
    fixture_ = nullptr;
    queryShape_.reset();
    rigidbody_ = nullptr;
}

void Collider2D::ApplyFilter() {
    if (!IsInWorld()) return;
    // The left side reads the new layer, the right side what was built for the old one. A fixture
    // whose new layer has mask 0 gives true against false and is rebuilt.
    if (LayerMeetsNothing() != ForQueriesOnly()) {
        // Onto a layer that meets others or off it: a fixture is made or given up.
        LeaveWorld();
        // EnterWorld returns at once for a collider still in the world, so LeaveWorld has to come
        // first.
        EnterWorld();
        return;
    }
    if (!fixture_) return;  // queries read the layer as it is
    b2Filter filter;
    filter.categoryBits = CollisionMatrix::CategoryBits(layer_);
    filter.maskBits = CollisionMatrix::MaskBits(layer_);
    // Box2D flags the fixture's contacts for filtering again, which happens in the next step;
    // Disturb keeps that step from being skipped.
    fixture_->SetFilterData(filter);
    world_->Disturb();
}

void Collider2D::RefreshShape() {
    // Nothing is lost outside the world, since EnterWorld builds from the current values.
    if (!IsInWorld()) return;
    // Recording the new placement keeps SyncBeforeStep from seeing the same change again at each
    // step.
    builtFrame_ = ComputeFrame();
    builtLocalPosition_ = Object().localPosition;
    builtLocalRotation_ = Object().localRotation;
    std::unique_ptr<b2Shape> shape = MakeShape(builtFrame_);
    if (queryShape_) {
        queryShape_ = std::move(shape);
        world_->Disturb();
        if (rigidbody_) rigidbody_->KeepMass();
        return;
    }
    b2Shape* target = fixture_->GetShape();
    // Changing the shape in place keeps the fixture's contacts, so a resized trigger does not report
    // its bodies leaving and entering again.
    if (target->GetType() == b2Shape::e_circle && shape->GetType() == b2Shape::e_circle) {
        *static_cast<b2CircleShape*>(target) = *static_cast<b2CircleShape*>(shape.get());
    } else if (target->GetType() == b2Shape::e_polygon && shape->GetType() == b2Shape::e_polygon) {
        *static_cast<b2PolygonShape*>(target) = *static_cast<b2PolygonShape*>(shape.get());
    } else {
        // A shape of another type cannot be assigned over the old one, so the fixture is replaced
        // and its contacts end.
        LeaveWorld();
        EnterWorld();
        return;
    }
    b2Body* body = fixture_->GetBody();
    world_->Disturb();
    // Writing into the shape leaves the body's mass stale. This recomputes it from the fixtures,
    // so KeepMass must follow.
    body->ResetMassData();
    if (rigidbody_) rigidbody_->KeepMass();
    // Re-placing the body refreshes the fixture's broad-phase box from the new shape.
    body->SetTransform(body->GetPosition(), body->GetAngle());
}

// StepPhysics runs this even at rest, before it decides whether to step, so a moved or rescaled
// object wakes the world through Disturb.
void Collider2D::SyncBeforeStep() {
    GameObject& own = Object();
    if (ownBody_) {
        Vec2 p = own.WorldPosition();
        float rotation = own.WorldRotation();
        // Without this check an unmoved wall would disturb the world at each step and it would
        // never come to rest.
        if (Differs(p, ownBodyPosition_) || Differs(rotation, ownBodyRotation_)) {
            ownBodyPosition_ = p;
            ownBodyRotation_ = rotation;
            ownBody_->SetTransform({p.x, p.y}, rotation * kDegToRad);
            world_->Disturb();
        }
    }
    Vec2 s = own.WorldScale();
    bool reshape = Differs(Vec2{std::fabs(s.x), std::fabs(s.y)}, builtFrame_.scale);
    // A collider on a child of its body may be moved within the body; one on the body's object may not.
    if (rigidbody_ && rigidbody_->gameObject() != &own)
        reshape = reshape || Differs(own.localPosition, builtLocalPosition_) || Differs(own.localRotation, builtLocalRotation_);
    if (reshape) RefreshShape();
}

}  // namespace fm
