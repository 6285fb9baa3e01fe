#pragma once
// A behaviour is attached to one scene object and gets the per-frame step while it is enabled and its
// object is active in the hierarchy. Steps run in creation order. Start runs once before the first step.
// Only behaviours that override Update are visited every frame (see Scene::UpdateBehaviours).
#include <cstdint>
#include <string>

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
    // Flips the OnEnable/OnDisable state, tells the scene's step list, then runs the callback. Inline (in
    // Scene.h): pooled objects switch on and off many times a frame.
    inline void SetLive(bool live);

    GameObject* gameObject_ = nullptr;
    mutable int kind_ = -1;
    uint64_t order_ = 0;  // creation order in its scene: the order of the steps
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
    bool liveNotified_ = false;  // OnEnable has run and OnDisable has not
    bool listed_ = false;        // in the scene's step list (which may hold it a little after it stops)
};

}  // namespace fm
