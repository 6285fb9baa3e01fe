#include "engine/Scene.h"

#include <algorithm>
#include <unordered_set>

namespace fm {
namespace {
std::unordered_set<uint64_t>& LiveSerials() {
    static std::unordered_set<uint64_t> serials;
    return serials;
}
uint64_t nextSerial = 1;
}  // namespace

Scene::Scene() : serial_(nextSerial++) {
    slots_.emplace_back();  // slot 0 is the null handle
    LiveSerials().insert(serial_);
}

Scene::~Scene() {
    for (auto* root : std::vector<GameObject*>(roots_)) Destroy(root);
    Flush();
    LiveSerials().erase(serial_);
}

bool Scene::IsLive(uint64_t serial) { return LiveSerials().count(serial) != 0; }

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
    if (slot.generation != handle.generation || !slot.object || slot.object->destroyed_) return nullptr;
    return slot.object.get();
}

void Scene::Register(Behaviour* behaviour) { entries_.push_back({behaviour}); }

void Scene::MarkDestroyed(GameObject* object, bool parentActive) {
    if (object->destroyed_) return;
    bool wasActive = parentActive && object->active_;
    // Flagged first, so a behaviour that destroys its object again from OnDisable or OnDestroy is ignored.
    object->destroyed_ = true;
    pendingDestroy_.push_back(object);
    --liveCount_;
    for (auto* c : std::vector<GameObject*>(object->children_)) MarkDestroyed(c, wasActive);
    for (auto& b : object->behaviours_) {
        if (wasActive && b->liveNotified_) {
            b->liveNotified_ = false;
            b->OnDisable();
        }
        b->OnDestroy();
        b->destroyed_ = true;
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
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = entries_[i].behaviour;
        if (b->destroyed_ || !b->IsActiveAndEnabled()) continue;
        if (!b->started_) {
            b->started_ = true;
            b->Start();
            if (b->destroyed_ || !b->IsActiveAndEnabled()) continue;
        }
        b->Update(dt);
    }
}

void Scene::RemoveRoot(GameObject* object) { roots_.erase(std::remove(roots_.begin(), roots_.end(), object), roots_.end()); }

void Scene::Flush() {
    if (pendingDestroy_.empty()) return;
    std::vector<GameObject*> doomed;
    doomed.swap(pendingDestroy_);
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
    for (auto* o : doomed) {
        Slot& slot = slots_[o->handle_.index];
        ++slot.generation;
        if (slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(o->handle_.index);
        slot.object.reset();
    }
}

bool detail::RefAlive(const Scene* scene, uint64_t serial, ObjectHandle handle) {
    return scene && Scene::IsLive(serial) && scene->Resolve(handle);
}

uint64_t detail::SceneSerial(const Scene& scene) { return scene.Serial(); }

}  // namespace fm
