/*
 * Switches a behaviour on and off, finds its kind and starts tasks tied to its object.
 */
#include "engine/Behaviour.h"

#include "engine/BehaviourKind.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

namespace fm {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

int Behaviour::FindKind() const {
    kind_ = BehaviourKinds::Of(*this);
    return kind_;
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    bool objectActive = gameObject_ && gameObject_->ActiveInHierarchy() && !destroyed_;
    enabled_ = enabled;
    if (!objectActive) return;
    // If a sibling's callback disables this behaviour before its own OnEnable, liveNotified_ is
    // still false, so no OnDisable runs without a matching OnEnable.
    if (enabled != liveNotified_) SetLive(enabled);
}

void Behaviour::StartTask(Task<void> task) {
    ObjectRef owner(gameObject_);
    Scheduler::Current().Spawn(std::move(task), [owner] { return owner.Get() != nullptr; });
}

}  // namespace fm
