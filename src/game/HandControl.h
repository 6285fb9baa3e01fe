#pragma once
// The player's hand. Only the call the game controller makes exists so far.
#include "data/SingleBehaviour.h"

namespace fm {

class HandControl : public SingleBehaviour<HandControl> {
public:
    void GameOver() {}
};

}  // namespace fm
