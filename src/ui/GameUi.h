#pragma once
// The in-game HUD. Only the calls the game controller makes exist so far.
#include "data/SingleBehaviour.h"

namespace fm {

class GameUi : public SingleBehaviour<GameUi> {
public:
    void Show() {}
    void Hide() {}
    void UpdateScoreText(int score) {}
    void ShowPropEffect() {}
    void UpdatePropEffect(float fraction) {}
    void HidePropEffect() {}
    void HideUi() {}
    void ShowUi() {}
};

}  // namespace fm
