#pragma once
// One pond wall. A ready body that touches it multiplies its direction by `rebound` component by
// component: the side walls negate x, the top and bottom walls negate y.
// Template field: rebound [x, y].
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class Wall : public Behaviour {
public:
    Vec2 rebound{1, 1};

    Vec2 Rebound() const { return rebound; }

    void ReadFields(JsonReader& fields) override;
};

}  // namespace fm
