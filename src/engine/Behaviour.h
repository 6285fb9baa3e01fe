#pragma once
// A behaviour is attached to one scene object and gets the per-frame step while it is enabled and its
// object is active in the hierarchy. Steps run in creation order. Start runs once before the first step.
// Only behaviours that override Update are visited every frame (see Scene::UpdateBehaviours).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Task.h"

namespace fm {

class GameObject;
class JsonReader;
class Scene;

class Behaviour {
public:
    virtual ~Behaviour() = default;

    GameObject& Object() const { return *gameObject_; }
    GameObject* gameObject() const { return gameObject_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Starts a task that belongs to this behaviour's object: once the object is destroyed, the task is
    // dropped at its next wake-up instead of resumed, so it may use the behaviour's members after every
    // await without checking. (Pooled objects given back are not destroyed; their tasks go on.)
    void StartTask(Task<void> task);
    // Keeps a listener's connection as long as this behaviour lives: a listener that uses the behaviour
    // is disconnected with it, whatever the sender's lifetime.
    void KeepConnection(Connection connection) { connections_.push_back(std::move(connection)); }

    // Reads the template's field values for this behaviour; unknown fields are left to the caller's check.
    virtual void ReadFields(JsonReader& fields) {}

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update(float dt) {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The number of this behaviour's class (see BehaviourKinds).
    int Kind() const { return kind_ >= 0 ? kind_ : FindKind(); }

private:
    friend class Scene;
    friend class GameObject;
    int FindKind() const;
    // Flips the OnEnable/OnDisable state, tells the scene's step list, then runs the callback (Scene.cpp).
    void SetLive(bool live);

    GameObject* gameObject_ = nullptr;
    mutable int kind_ = -1;
    uint64_t order_ = 0;  // creation order in its scene: the order of the steps
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool liveNotified_ = false;  // OnEnable has run and OnDisable has not
    bool listed_ = false;        // in the scene's step list (which may hold it a little after it stops)
    std::vector<Connection> connections_;
};

}  // namespace fm
