#pragma once
// The game-over menu. Only the call the game controller makes exists so far.
#include "ui/UiMenuBase.h"

namespace fm {

class GameOverMenu : public UiMenuBase {
public:
    void SetScoreText(int score, int mergeDuckCount, int duckIndex) {}
};

}  // namespace fm
