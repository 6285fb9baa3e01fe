#pragma once
// The leisure mode: a timed game whose rules the player picks beforehand. Until its setup menu, timers
// and results menu come, a leisure game plays the pond without waves: combos earn the reward within a
// fixed window, ducks live no longer, and a drowned duck stays in the pond, stopped (the pond demo
// relies on that).
#include "data/SingleBehaviour.h"
#include "game/modes/IGameMode.h"

namespace fm {

class DuckBall;
class RingBall;

class LeisureControl : public SingleBehaviour<LeisureControl>, public IGameMode {
public:
    bool isHasComboReward = true;
    float duckLifeTimeExtend = 0;
    float comboWaitTime = 0.5f;
    bool isRun = false;

    bool IsHasComboReward() const override { return isHasComboReward; }
    float ComboWaitTime() const { return comboWaitTime; }
    float DuckLifeTimeExtend() const { return duckLifeTimeExtend; }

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
