#include "engine/Behaviour.h"

#include "engine/GameObject.h"

namespace fm {

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    bool objectActive = gameObject_ && gameObject_->ActiveInHierarchy() && !destroyed_;
    enabled_ = enabled;
    if (!objectActive) return;
    if (enabled && !liveNotified_) {
        liveNotified_ = true;
        OnEnable();
    } else if (!enabled && liveNotified_) {
        liveNotified_ = false;
        OnDisable();
    }
}

}  // namespace fm
