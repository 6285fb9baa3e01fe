/*
 * Keeps the active state, the tree links and the transforms of scene objects. SetActive and
 * SetParent note the hierarchy state before their change and hand it to PropagateActiveChange,
 * which brings the behaviours and then the children into line. World values are worked out on
 * request by walking up the parents. A behaviour joins through Attach, which registers it with the
 * scene before Awaken runs its first callbacks.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Scene.h"

namespace fm {

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void GameObject::PropagateActiveChange(bool wasActiveInHierarchy) {
    bool now = ActiveInHierarchy();
    if (now == wasActiveInHierarchy) return;
    // By index, and asking again after each callback: a callback may add a behaviour or switch this
    // object back, and a behaviour must never count as live on an object that is not.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i].get();
        if (!b->enabled_ || b->destroyed_ || now == b->liveNotified_) continue;
        b->SetLive(now);
        if (i + 1 < behaviours_.size()) now = ActiveInHierarchy();
    }
    // An active child had the same hierarchy state as this object, so the old flag holds for it
    // too; an inactive child stays inactive either way.
    for (auto* c : children_)
        if (c->active_) c->PropagateActiveChange(wasActiveInHierarchy);
}

void GameObject::SetActive(bool active) {
    if (active_ == active || destroyed_) return;
    bool was = ActiveInHierarchy();
    active_ = active;
    PropagateActiveChange(was);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == parent_ || parent == this) return;
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // would make a cycle
    // Must be read before the links change: an active object moved from the root under an inactive
    // parent goes from true to false.
    bool was = ActiveInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        scene_->RemoveRoot(this);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    else scene_->roots_.push_back(this);
    PropagateActiveChange(was);
}

void GameObject::SetAsLastSibling() {
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    if (it == siblings.end()) return;
    siblings.erase(it);
    siblings.push_back(this);
}

GameObject* GameObject::FindChild(const std::string& name) const {
    for (auto* c : children_)
        if (!c->destroyed_ && c->name_ == name) return c;
    return nullptr;
}

// Scales, rotates, moves, then lets the parent do the same. With scale 2, rotation 90 and position
// (5, 0), the point (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vec2 GameObject::LocalToWorld(Vec2 local) const {
    Vec2 p{local.x * localScale.x, local.y * localScale.y};
    p = Rotate(p, localRotation) + localPosition;
    return parent_ ? parent_->LocalToWorld(p) : p;
}

// Undoes LocalToWorld, outermost parent first. A zero scale cannot be undone, so that axis gives
// 0.
Vec2 GameObject::WorldToLocal(Vec2 world) const {
    Vec2 p = parent_ ? parent_->WorldToLocal(world) : world;
    p = Rotate(p - localPosition, -localRotation);
    return {localScale.x != 0 ? p.x / localScale.x : 0, localScale.y != 0 ? p.y / localScale.y : 0};
}

Vec2 GameObject::WorldPosition() const { return parent_ ? parent_->LocalToWorld(localPosition) : localPosition; }

void GameObject::SetWorldPosition(Vec2 world) { localPosition = parent_ ? parent_->WorldToLocal(world) : world; }

float GameObject::WorldRotation() const { return localRotation + (parent_ ? parent_->WorldRotation() : 0.0f); }

Vec2 GameObject::WorldScale() const {
    Vec2 s = parent_ ? parent_->WorldScale() : Vec2{1, 1};
    return {s.x * localScale.x, s.y * localScale.y};
}

void GameObject::Attach(std::unique_ptr<Behaviour> behaviour, bool awaken) {
    Behaviour* raw = behaviour.get();
    raw->gameObject_ = this;
    behaviours_.push_back(std::move(behaviour));
    scene_->Register(raw);
    if (awaken) Awaken(raw);
}

void GameObject::Awaken(Behaviour* raw) {
    if (raw->destroyed_) return;
    raw->Awake();
    // Awake may have destroyed, disabled or already switched on this behaviour; without the
    // liveNotified_ test OnEnable could run twice.
    if (!raw->destroyed_ && raw->enabled_ && ActiveInHierarchy() && !raw->liveNotified_) raw->SetLive(true);
}

}  // namespace fm
