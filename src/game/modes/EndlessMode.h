#pragma once
// The endless game: the waves of the endless record from the configured first wave, combos always earn
// the reward, the first play is the tutorial, and the first drowned duck halts the game for the
// game-over menu. A finished game adds its score to the total score; a new score is offered to the
// score achievements.
#include "game/modes/IGameMode.h"

namespace fm {

class EndlessMode : public IGameMode {
public:
    // The one endless mode of the program (it keeps no state of its own).
    static EndlessMode& Shared();

    void GameInit() override;
    void DuckDie(DuckBall* duck) override;
    void BackHome() override;
    bool IsHasComboReward() const override;
    void OnGameOver(int score) override;
    void GetScore(int currentScore) override;
    bool IsHasGuide() const override;
};

}  // namespace fm
