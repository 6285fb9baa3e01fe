#pragma once
// The tutorial. Only the call the game controller makes exists so far.
#include "data/SingleBehaviour.h"

namespace fm {

class GuideControl : public SingleBehaviour<GuideControl> {
public:
    // Until the tutorial exists a first game plays without it: the spawner sends its ducks as if the
    // tutorial were done. Kept in memory only, so the real tutorial still runs once it arrives.
    void PlayGuide(int step);
    // Leaving a game from the settings drops the tutorial tip (nothing to drop until the tutorial exists).
    void BackHome() {}
};

}  // namespace fm
