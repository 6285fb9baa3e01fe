#pragma once
// The scene owns every object. It creates objects, resolves handles, steps behaviours in creation order
// and destroys objects at the end of the frame (Flush), skipping objects already gone.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/BehaviourKind.h"
#include "engine/Handle.h"
#include "engine/Ref.h"

namespace fm {

class GameObject;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Marks the object and its descendants destroyed; memory is released at Flush.
    void Destroy(GameObject* object);
    // Destroys every root object not marked dontDestroyOnLoad (a scene change).
    void UnloadSceneObjects();

    GameObject* Resolve(ObjectHandle handle) const;
    const std::vector<GameObject*>& Roots() const { return roots_; }

    // Runs Start where due and then Update of every active, enabled behaviour, in creation order.
    // Behaviours added during the step get theirs from the next frame on. Only the step list is walked:
    // the live behaviours that still have to start or override Update, kept up to date as behaviours
    // are enabled, disabled and destroyed, so idle ones (most widgets and colliders) cost nothing.
    void UpdateBehaviours(float dt);
    // Ends the frame: releases destroyed objects.
    void Flush();

    template <class T>
    T* FindBehaviour() const {
        for (const auto& e : entries_)
            if (!e.behaviour->destroyed_)
                if (auto* t = BehaviourCast<T>(e.behaviour)) return t;
        return nullptr;
    }

    size_t ObjectCount() const { return liveCount_; }

    // Every scene gets a serial never reused in the process, so a reference can tell that the scene it
    // was taken in has gone.
    uint64_t Serial() const { return serial_; }
    static bool IsLive(uint64_t serial);

private:
    friend class GameObject;
    friend class Behaviour;
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    struct Entry {
        Behaviour* behaviour;
    };
    void Register(Behaviour* behaviour);
    // Puts the behaviour on the step list when it has become due; one that stops being due is skipped
    // by the step and leaves the list at the next Flush.
    void RefreshStep(Behaviour* behaviour) {
        if (!WantsStep(*behaviour)) {
            if (behaviour->listed_) steppersStale_ = true;
        } else if (!behaviour->listed_) {
            AddStepper(behaviour);
        }
    }
    static bool WantsStep(const Behaviour& b) {
        return b.liveNotified_ && !b.destroyed_ && (!b.started_ || BehaviourKinds::HasUpdate(b.Kind()));
    }
    void AddStepper(Behaviour* behaviour);
    void DropIdleSteppers();
    void MarkDestroyed(GameObject* object, bool parentActive);
    void RemoveRoot(GameObject* object);

    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::vector<GameObject*> roots_;
    std::vector<Entry> entries_;
    std::vector<Behaviour*> steppers_;  // in creation order
    uint64_t steppersVersion_ = 0;      // bumped by every insertion, so a step in progress finds its place again
    bool steppersStale_ = false;
    uint64_t nextOrder_ = 1;
    std::vector<GameObject*> pendingDestroy_;
    uint64_t nextId_ = 1;
    size_t liveCount_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace fm
