#pragma once
// Draws the local platform stand-in's own screens: each frame it looks at the stand-in's state and shows
// or hides the login screen, the gate's screen and the achievement page to match. Does nothing when the
// platform is another one (a real SDK draws its own screens).
#include "data/SingleBehaviour.h"
#include "engine/Ref.h"

namespace fm {

class AchievementPageMenu;
class AgeGateMenu;
class PlatformLoginMenu;

class LocalPlatformScreens : public SingleBehaviour<LocalPlatformScreens> {
public:
    void Update(float dt) override;

private:
    // The three menus, found once: this runs every step, and a search walks every menu there is.
    Ref<PlatformLoginMenu> login_;
    Ref<AgeGateMenu> gate_;
    Ref<AchievementPageMenu> page_;
};

}  // namespace fm
