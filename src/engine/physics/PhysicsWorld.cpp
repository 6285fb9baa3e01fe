#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_timer.h>
#include <box2d/b2_world.h>

#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionMatrix.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody2D.h"

namespace fm {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

class PointQuery : public b2QueryCallback {
public:
    PointQuery(Vec2 point, uint16_t category, bool firstOnly) : point_(point.x, point.y), category_(category), firstOnly_(firstOnly) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if ((fixture->GetFilterData().categoryBits & category_) == 0 || !fixture->TestPoint(point_)) return true;
        hits.push_back(reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer));
        return !firstOnly_;
    }
    std::vector<Collider2D*> hits;

private:
    b2Vec2 point_;
    uint16_t category_;
    bool firstOnly_;
};

}  // namespace

std::vector<Collider2D*> PhysicsWorld::QueryPoint(Vec2 point, int layer, bool firstOnly) const {
    const b2World& world = *world_;
    uint16_t category = CollisionMatrix::CategoryBits(layer);
    if (category == 0) return {};
    if (CollisionMatrix::MaskBits(layer) == 0) {
        // Colliders of a layer that meets nothing are not in Box2D: tested one by one, the one whose
        // centre is nearest the point first (the body a finger aims at).
        std::vector<std::pair<float, Collider2D*>> hits;
        for (Collider2D* c : colliders_)
            if (c->ForQueriesOnly() && c->Layer() == layer && c->ContainsPoint(point))
                hits.emplace_back((c->QueryCentre() - point).LengthSquared(), c);
        std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<Collider2D*> out;
        for (const auto& hit : hits) {
            out.push_back(hit.second);
            if (firstOnly) break;
        }
        return out;
    }
    PointQuery query(point, category, firstOnly);
    b2AABB box;
    constexpr float kHalf = 0.001f;
    box.lowerBound.Set(point.x - kHalf, point.y - kHalf);
    box.upperBound.Set(point.x + kHalf, point.y + kHalf);
    world.QueryAABB(&query, box);
    return std::move(query.hits);
}

namespace {

int LayerOrNone(std::string_view name) { return CollisionMatrix::LayerByName(name).value_or(-1); }

// The listener behaviours that hear about `collider`: those on its object and, when the collider sits
// on a body of a parent object, those on the body's object. Collected first, because a handler may
// add behaviours.
std::vector<std::pair<Ref<GameObject>, PhysicsListener*>> ListenersOf(Collider2D& collider) {
    std::vector<std::pair<Ref<GameObject>, PhysicsListener*>> out;
    auto collect = [&](GameObject* object) {
        for (auto& b : object->Behaviours())
            if (auto* l = BehaviourCast<PhysicsListener>(b.get()); l && b->Enabled()) out.emplace_back(Ref<GameObject>(object), l);
    };
    collect(collider.gameObject());
    GameObject* bodyObject = collider.BodyObject();
    if (bodyObject && bodyObject != collider.gameObject()) collect(bodyObject);
    return out;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
    world_->SetContactListener(&recorder_);
    // Sleeping bodies skip contact updates; a circle switched on over resting bodies must still see them.
    world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() { world_->SetContactListener(nullptr); }

PhysicsWorld* PhysicsWorld::Find() { return App::HasCurrent() ? App::Current().GetModule<PhysicsWorld>() : nullptr; }

void PhysicsWorld::StepPhysics(App&, float dt) {
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->SyncBeforeStep();
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncBeforeStep();
    if (atRest_) return;
    const bool stillBefore = NothingMoves();
    if (stillBefore) {
        placesBeforeStep_.clear();
        for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) placesBeforeStep_.push_back(b->GetTransform());
    }
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody2D* body : bodies_) body->SyncAfterStep();
    atRest_ = stillBefore && recorder_.Events().empty() && StepLeftWorldAsItWas();
}

bool PhysicsWorld::NothingMoves() const {
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        const b2Vec2 v = b->GetLinearVelocity();
        if (v.x != 0 || v.y != 0 || b->GetAngularVelocity() != 0) return false;
    }
    return true;
}

bool PhysicsWorld::StepLeftWorldAsItWas() const {
    // Bit for bit: still bodies, unchanged places and no impulse to warm-start with make the next step
    // compute exactly this one again.
    if (!NothingMoves()) return false;
    size_t i = 0;
    for (const b2Body* b = world_->GetBodyList(); b; b = b->GetNext(), ++i) {
        if (i >= placesBeforeStep_.size()) return false;
        const b2Transform& now = b->GetTransform();
        const b2Transform& before = placesBeforeStep_[i];
        if (now.p.x != before.p.x || now.p.y != before.p.y || now.q.s != before.q.s || now.q.c != before.q.c) return false;
    }
    if (i != placesBeforeStep_.size()) return false;
    for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        const b2Manifold* m = c->GetManifold();
        for (int p = 0; p < m->pointCount; ++p)
            if (m->points[p].normalImpulse != 0 || m->points[p].tangentImpulse != 0) return false;
    }
    return true;
}

void PhysicsWorld::DispatchPhysicsEvents(App&) {
    // Handlers may switch colliders off, which records more leaves; those are delivered in this pass
    // too, so walk by index over the growing list.
    auto& events = recorder_.Events();
    for (size_t i = 0; i < events.size(); ++i) {
        PhysicsEvent event = events[i];
        Deliver(event);
    }
    events.clear();
}

void PhysicsWorld::Deliver(const PhysicsEvent& event) {
    using Kind = PhysicsEvent::Kind;
    auto deliverTo = [&](const Ref<Collider2D>& self, const Ref<Collider2D>& other, int otherLayer, bool flip) {
        Collider2D* me = self.Get();
        if (!me) return;
        Collider2D* them = other.Get();
        // Beginnings need both sides alive; a leave is told even when the other side is gone.
        if (event.kind != Kind::TriggerLeave && !them) return;
        for (auto& [object, listener] : ListenersOf(*me)) {
            if (!object || !self.Get()) return;
            GameObject* o = object.Get();
            if (event.kind != Kind::TriggerLeave && !o->ActiveInHierarchy()) continue;
            them = other.Get();
            if (event.kind == Kind::ContactBegin) {
                if (!them) return;
                Contact2D c{me, them, otherLayer, flip ? -event.normal : event.normal, event.point};
                listener->OnContactBegin2D(c);
            } else {
                if (event.kind == Kind::TriggerEnter && !them) return;
                Trigger2D t{me, them, other.Handle(), otherLayer};
                if (event.kind == Kind::TriggerEnter) listener->OnTriggerEnter2D(t);
                else listener->OnTriggerLeave2D(t);
            }
        }
    };
    deliverTo(event.a, event.b, event.layerB, false);
    deliverTo(event.b, event.a, event.layerA, true);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 worldPoint, int layer) const {
    auto hits = QueryPoint(worldPoint, layer, true);
    return hits.empty() ? nullptr : hits.front();
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 worldPoint, std::string_view layerName) const {
    return OverlapPoint(worldPoint, LayerOrNone(layerName));
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 worldPoint, int layer) const {
    return QueryPoint(worldPoint, layer, false);
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 worldPoint, std::string_view layerName) const {
    return OverlapPointAll(worldPoint, LayerOrNone(layerName));
}

void PhysicsWorld::AddBody(Rigidbody2D* body) {
    body->worldIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D* body) {
    int i = body->worldIndex_;
    if (i < 0) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->worldIndex_ = i;
    bodies_.pop_back();
    body->worldIndex_ = -1;
}

void PhysicsWorld::AddCollider(Collider2D* collider) {
    collider->worldIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(collider);
}

void PhysicsWorld::RemoveCollider(Collider2D* collider) {
    int i = collider->worldIndex_;
    if (i < 0) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->worldIndex_ = i;
    colliders_.pop_back();
    collider->worldIndex_ = -1;
}

}  // namespace fm

// Box2D times every step, island and time-of-impact pass for its b2Profile, reading the wall clock
// about 130 times a frame in a busy pond: a quarter of a headless frame. Nothing here reads that
// profile, so the program brings its own b2Timer, a clock that never runs, and the library's
// definitions give way to these at link time (b2World::GetProfile reads zeros). They live in this file
// because every program that steps a world links it.
b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
