#include "engine/Behaviour.h"

#include "engine/BehaviourKind.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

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
    if (enabled != liveNotified_) SetLive(enabled);
}

}  // namespace fm
