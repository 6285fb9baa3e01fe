#pragma once
// Box2D's contact listener. Box2D calls it in the middle of its step (and inside DestroyFixture or
// SetEnabled), where nothing may be created or destroyed, so it only writes events down for
// PhysicsWorld to deliver after the step.
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "engine/physics/PhysicsEvent.h"

namespace fm {

class PhysicsEventRecorder : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    std::vector<PhysicsEvent>& Events() { return events_; }

private:
    std::vector<PhysicsEvent> events_;
};

}  // namespace fm
