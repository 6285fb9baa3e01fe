/*
 * Owns the game objects in numbered slots, steps their behaviours in creation order and destroys
 * objects in two stages. Destroy flags a subtree and runs its callbacks at once, while Flush later
 * detaches it, frees the memory and recycles the slots. Handles carry a slot index and generation,
 * and references add a scene serial, so stale ones read as null. Flush must not run inside
 * UpdateBehaviours, which holds raw pointers and list positions across callbacks.
 */
#include "engine/Scene.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/GameObject.h"

namespace fm {
namespace {
// By serial, whether that scene still exists: one bit per scene ever made, read by every Ref::Get.
std::vector<bool> liveSerials{false};
}  // namespace

// The list starts with one false entry, so the first scene gets serial 1 and the 0 of an empty
// reference is never live. Serials are not reused.
Scene::Scene() : serial_(liveSerials.size()) {
    slots_.emplace_back();  // slot 0 is the null handle
    liveSerials.push_back(true);
}

Scene::~Scene() {
    for (auto* root : std::vector<GameObject*>(roots_)) Destroy(root);
    Flush();
    // Cleared last, so references to objects not yet destroyed still work inside the OnDestroy
    // calls above.
    liveSerials[serial_] = false;
}

bool Scene::IsLive(uint64_t serial) { return serial < liveSerials.size() && liveSerials[serial]; }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.object.reset(new GameObject());
    GameObject* o = slot.object.get();
    o->scene_ = this;
    o->name_ = std::move(name);
    o->id_ = nextId_++;
    o->handle_ = {index, slot.generation};
    // A parent already marked destroyed is not joined; the new object becomes a root instead.
    if (parent && !parent->destroyed_) {
        o->parent_ = parent;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    ++liveCount_;
    return o;
}

GameObject* Scene::Resolve(ObjectHandle handle) const {
    if (handle.index == 0 || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    // If slot 3 was freed and its generation went from 1 to 2, an old handle {3, 1} fails here
    // even when a new object fills the slot. The destroyed_ test covers the time between Destroy
    // and Flush.
    if (slot.generation != handle.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object.get();
}

void Scene::Register(Behaviour* behaviour) {
    behaviour->order_ = nextOrder_++;
    entries_.push_back({behaviour});
}

void Scene::AddStepper(Behaviour* b) {
    b->listed_ = true;
    ++steppersVersion_;
    if (steppers_.empty() || steppers_.back()->order_ < b->order_) {
        steppers_.push_back(b);
        return;
    }
    // Keeps the list sorted by order_: adding 7 to 2, 5, 9 puts it before 9. UpdateBehaviours
    // relies on this order.
    auto at = std::upper_bound(steppers_.begin(), steppers_.end(), b->order_,
                               [](uint64_t order, const Behaviour* other) { return order < other->order_; });
    steppers_.insert(at, b);
}

void Scene::MarkDestroyed(GameObject* object, bool parentActive) {
    if (object->destroyed_) return;
    bool wasActive = parentActive && object->active_;
    // Flagged first, so a behaviour that destroys its object again from OnDisable or OnDestroy is ignored.
    object->destroyed_ = true;
    pendingDestroy_.push_back(object);
    --liveCount_;
    // Children are finished before this object's own behaviours. The copy keeps the loop valid if
    // a callback changes children_.
    for (auto* c : std::vector<GameObject*>(object->children_)) MarkDestroyed(c, wasActive);
    for (auto& b : object->behaviours_) {
        // OnDisable goes only to behaviours that were told they are live, and before OnDestroy.
        if (wasActive && b->liveNotified_) b->SetLive(false);
        b->OnDestroy();
        b->destroyed_ = true;
        RefreshStep(b.get());
    }
}

void Scene::Destroy(GameObject* object) {
    if (!object || object->destroyed_) return;
    MarkDestroyed(object, !object->parent_ || object->parent_->ActiveInHierarchy());
}

void Scene::UnloadSceneObjects() {
    for (auto* root : std::vector<GameObject*>(roots_))
        if (!root->dontDestroyOnLoad) Destroy(root);
}

void Scene::UpdateBehaviours(float dt) {
    const uint64_t end = nextOrder_;  // behaviours made from here on wait for the next frame
    for (size_t i = 0; i < steppers_.size(); ++i) {
        Behaviour* b = steppers_[i];
        // The list is sorted, so all that follow are new as well.
        if (b->order_ >= end) break;
        if (!WantsStep(*b)) continue;
        assert(b->IsActiveAndEnabled() && "a behaviour on the step list must be live: see Behaviour::SetLive");
        const uint64_t order = b->order_, version = steppersVersion_;
        if (!b->started_) {
            b->started_ = true;
            b->Start();
            if (!BehaviourKinds::HasUpdate(b->Kind())) steppersStale_ = true;
        }
        // Asked again because Start may have disabled the behaviour or destroyed its object.
        if (WantsStep(*b)) b->Update(dt);
        // Say 5 of the list 2, 5, 9 enables 3: the list becomes 2, 3, 5, 9, the search gives index
        // 3, and i = 2 plus the loop's step goes on to 9. The 3 waits for the next frame, but a 7
        // would still run in this one.
        if (steppersVersion_ != version) {
            // Behaviours were enabled during the call and the list moved: continue after this one.
            i = static_cast<size_t>(std::upper_bound(steppers_.begin(), steppers_.end(), order,
                                                     [](uint64_t o, const Behaviour* other) { return o < other->order_; }) -
                                    steppers_.begin()) - 1;
        }
    }
}

void Scene::RemoveRoot(GameObject* object) { roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end()); }

// Erases without raising steppersVersion_, so it must not run during UpdateBehaviours, which would
// miss the shift.
void Scene::DropIdleSteppers() {
    steppersStale_ = false;
    steppers_.erase(std::remove_if(steppers_.begin(), steppers_.end(),
                                   [](Behaviour* b) {
                                       if (WantsStep(*b)) return false;
                                       b->listed_ = false;
                                       return true;
                                   }),
                    steppers_.end());
}

void Scene::Flush() {
    if (steppersStale_) DropIdleSteppers();
    if (pendingDestroy_.empty()) return;
    std::vector<GameObject*> doomed;
    // Swapped out first, so anything destroyed while objects are freed is queued for the next
    // Flush.
    doomed.swap(pendingDestroy_);
    // Must come before the objects are freed, because the test reads each behaviour.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.behaviour->destroyed_; }),
                   entries_.end());
    // Detach the top-most doomed objects from surviving parents; children go with their parents.
    for (auto* o : doomed) {
        if (o->parent_ && !o->parent_->destroyed_) {
            auto& siblings = o->parent_->children_;
            siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
        } else if (!o->parent_) {
            RemoveRoot(o);
        }
    }
    // A separate pass: the one above reads the parents' flags, so no object may be freed until all
    // are detached.
    for (auto* o : doomed) {
        Slot& slot = slots_[o->handle_.index];
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(o->handle_.index);
        slot.object.reset();
    }
}

bool detail::RefAlive(const Scene* scene, uint64_t serial, ObjectHandle handle) {
    // The serial is checked before scene is used, since the pointer may be dangling once its scene
    // has gone.
    return scene && Scene::IsLive(serial) && scene->Resolve(handle);
}

uint64_t detail::SceneSerial(const Scene& scene) { return scene.Serial(); }

void Behaviour::SetLive(bool live) {
    liveNotified_ = live;
    if (gameObject_) gameObject_->GetScene().RefreshStep(this);
    if (live) OnEnable();
    else OnDisable();
}

detail::RefTarget detail::RefTargetOf(GameObject* object) {
    // The empty target has a null scene, so RefAlive answers false for it.
    if (!object) return {};
    Scene* scene = &object->GetScene();
    return {object->Handle(), scene, scene->Serial()};
}

}  // namespace fm
