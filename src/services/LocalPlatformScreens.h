#pragma once
// Draws the local platform stand-in's own screens: each frame it looks at the stand-in's state and shows
// or hides the login screen, the gate's screen and the achievement page to match. Does nothing when the
// platform is another one (a real SDK draws its own screens).
#include "data/SingleBehaviour.h"

namespace fm {

class LocalPlatformScreens : public SingleBehaviour<LocalPlatformScreens> {
public:
    void Update(float dt) override;
};

}  // namespace fm
