#pragma once
// A scene object: name, unique id, active flag, parent and children, a 2D transform and its behaviours.
// Objects are created and destroyed only through the Scene; destruction takes effect at the end of the
// frame, but a destroyed object is invisible to handles at once.
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/BehaviourKind.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace fm {

class Scene;

class GameObject {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t Id() const { return id_; }
    ObjectHandle Handle() const { return handle_; }
    Scene& GetScene() const { return *scene_; }

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyed_; }

    // Survives Scene::UnloadSceneObjects (a scene change).
    bool dontDestroyOnLoad = false;

    GameObject* Parent() const { return parent_; }
    const std::vector<GameObject*>& Children() const { return children_; }
    // Moves the object under a new parent (nullptr: the scene root), keeping its local transform.
    void SetParent(GameObject* parent);
    // Moves this object after its siblings (drawn last, stacked last).
    void SetAsLastSibling();
    GameObject* FindChild(const std::string& name) const;

    // Local transform: position, rotation in degrees counter-clockwise, scale.
    Vec2 localPosition;
    float localZ = 0;
    float localRotation = 0;
    Vec2 localScale{1, 1};

    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 world);
    float WorldRotation() const;
    Vec2 WorldScale() const;
    // Transforms a point from this object's local space to world space.
    Vec2 LocalToWorld(Vec2 local) const;
    Vec2 WorldToLocal(Vec2 world) const;

    template <class T, class... Args>
    T* AddBehaviour(Args&&... args) {
        BehaviourKinds::Declare<T>();
        auto b = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = b.get();
        Attach(std::move(b));
        return raw;
    }
    // The first behaviour of type T (or derived from T) on this object.
    template <class T>
    T* GetBehaviour() const {
        for (auto& b : behaviours_)
            if (auto* t = BehaviourCast<T>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetBehaviourInChildren() const {
        if (auto* t = GetBehaviour<T>()) return t;
        for (auto* c : children_)
            if (auto* t = c->GetBehaviourInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
    // Adds the behaviour; with `awaken` false, Awake and OnEnable wait for a later Awaken call (used
    // while a template builds a whole tree).
    void Attach(std::unique_ptr<Behaviour> behaviour, bool awaken = true);
    void Awaken(Behaviour* behaviour);

private:
    friend class Scene;
    void PropagateActiveChange(bool wasActiveInHierarchy);

    Scene* scene_ = nullptr;
    std::string name_;
    uint64_t id_ = 0;
    ObjectHandle handle_;
    bool active_ = true;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
};

}  // namespace fm
