#pragma once
// The game-over menu. Only the call the game controller makes exists so far.
#include "data/SingleBehaviour.h"

namespace fm {

class GameOverMenu : public SingleBehaviour<GameOverMenu> {
public:
    void SetScoreText(int score, int mergeDuckCount, int duckIndex) {}
};

}  // namespace fm
