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

    bool IsHasComboReward() const override;
    void GameInit() override;
    void StartRun() override;
    void StopRun() override;
    void OnGameOver(int score) override;
    void BackHome() override;

    void DuckDie(DuckBall* duck) override;
    void RingDie(RingBall* ring) override;

    void GetScore(int currentScore) override;
    int GetDuckScore(DuckBall* duck) override;
    void MergeDuck(DuckBall* duck) override;
    void ManualLiftingDuck(DuckBall* duck) override;
    void BombDie(BombBall* bomb) override;
    int GetBombScore(BombBall* bomb) override;
    void AppearBomb(BombBall* bomb) override;
    void AppearMeteorite() override;
    void AppearTentacle() override;
    void TentacleDie(DuckBall* duck) override;
    bool IsShowScoreText() const override;

    float DuckLifeBonus(int dressSurplusLife) const override;
    bool IsHasDressEffect() const override;
    bool IsBossLevel() const override;
    bool IsWin() const override;
    bool IsHasGuide() const override;
    void SetTimeScale(float v) override;

    float ComboWaitTime(float ownWaitTime) const override;
    void ShowComboCount(int count, Vec2 pos) override;
    void ComboReward() override;
    void ComboRewardOver() override;
    void ComboRewardSettlement_PlayMusic_GameBgm() override;
};

}  // namespace fm
