#pragma once
// Small helpers for the physics tests: a headless app with the physics world, bodies made in one call,
// and a listener that writes down what it hears.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TypeRegistration.h"
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace fm::test {

struct HeardContact {
    Collider2D* collider;
    Collider2D* other;
    int otherLayer;
    Vec2 normal;
    Vec2 point;
    uint64_t frame;
};
struct HeardTrigger {
    Collider2D* collider;
    Collider2D* other;
    ObjectHandle otherObject;
    uint64_t frame;
};

class ListenerProbe : public Behaviour, public PhysicsListener {
public:
    void OnContactBegin2D(const Contact2D& c) override {
        contacts.push_back({c.collider, c.other, c.otherLayer, c.normal, c.point, App::Current().FrameCount()});
        if (onContact) onContact(c);
    }
    void OnTriggerEnter2D(const Trigger2D& t) override {
        enters.push_back({t.collider, t.other, t.otherObject, App::Current().FrameCount()});
    }
    void OnTriggerLeave2D(const Trigger2D& t) override {
        leaves.push_back({t.collider, t.other, t.otherObject, App::Current().FrameCount()});
    }
    std::vector<HeardContact> contacts;
    std::vector<HeardTrigger> enters, leaves;
    std::function<void(const Contact2D&)> onContact;
};

class PhysicsTest : public ::testing::Test {
protected:
    // The pond's layers, as the game gives them at start.
    PhysicsTest() {
        RegisterAllTypes();
        app.AddModule(std::make_unique<PhysicsWorld>());
    }

    PhysicsWorld& World() { return *app.GetModule<PhysicsWorld>(); }
    Scene& GetScene() { return app.GetScene(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app.RunFrame(1.0f / 60.0f);
    }

    // A dynamic body with one circle collider.
    GameObject* Ball(const std::string& name, Vec2 at, float radius, const char* layer, bool trigger = false,
                     GameObject* parent = nullptr) {
        GameObject* o = GetScene().CreateObject(name, parent);
        o->SetWorldPosition(at);
        o->AddBehaviour<Rigidbody2D>();
        auto* c = o->AddBehaviour<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetLayer(layer);
        c->SetTrigger(trigger);
        return o;
    }
    // A circle without a rigidbody: it sits still on a static body of its own.
    GameObject* FixedCircle(const std::string& name, Vec2 at, float radius, const char* layer, bool trigger) {
        GameObject* o = GetScene().CreateObject(name);
        o->SetWorldPosition(at);
        auto* c = o->AddBehaviour<CircleCollider2D>();
        c->SetRadius(radius);
        c->SetLayer(layer);
        c->SetTrigger(trigger);
        return o;
    }
    GameObject* Wall(Vec2 at, Vec2 size) {
        GameObject* o = GetScene().CreateObject("wall");
        o->SetWorldPosition(at);
        auto* c = o->AddBehaviour<BoxCollider2D>();
        c->SetSize(size);
        c->SetLayer("Wall");
        return o;
    }

    App app{App::Options{}};
};

}  // namespace fm::test
