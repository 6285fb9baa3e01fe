#pragma once
// The online services. Only the calls the start sequence and the game controller make exist so far.
#include "data/SingleBehaviour.h"

namespace fm {

class OnlineControl : public SingleBehaviour<OnlineControl> {
public:
    void Init() {}
    void UpdateScoreAch(int score) {}
};

}  // namespace fm
