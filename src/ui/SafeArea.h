#pragma once
// A panel over the whole screen less the safe margins of a tall phone (ScreenBands). Menus put their
// buttons and texts in it and leave their backgrounds outside, so backgrounds still reach the edges.
#include "engine/Behaviour.h"

namespace fm {

class SafeArea : public Behaviour {
public:
    void Awake() override { Fit(); }
    void Update(float) override { Fit(); }

private:
    void Fit();
};

}  // namespace fm
