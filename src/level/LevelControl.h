#pragma once
// The level mode. Only the calls the game controller makes exist so far.
#include "data/SingleBehaviour.h"
#include "engine/Math.h"

namespace fm {

class BombBall;
class DuckBall;
class RingBall;

class LevelControl : public SingleBehaviour<LevelControl> {
public:
    bool IsHasComboReward() const { return true; }
    bool IsBossLevel() const { return false; }

    void InitLevel() {}
    void StartRun() {}
    void StopRun() {}
    void BackHome() {}
    void DuckDie(DuckBall* duck) {}
    void RingDie(RingBall* ring) {}
    void GetScore(int score) {}
    void SetTimeScale(float v) {}
    // Called by the ducks.
    float GetDuckSurplusLife() const { return 0; }
    void AppearTentacle() {}
    void TentacleDie(DuckBall* duck) {}
    bool isWin = false;
    void AppearBomb(BombBall* bomb) {}
    void AppearMeteorite() {}
    int GetDuckScore(DuckBall* duck) const { return 0; }
    void MergeDuck(DuckBall* duck) {}
    void ManualLiftingDuck(DuckBall* duck) {}
    void BombDie(BombBall* bomb) {}
    int GetBombScore(BombBall* bomb) const { return 0; }
    void ShowComboCount(int count, Vec2 pos) {}
    void ComboReward() {}
    void ComboRewardOver() {}
    void ComboRewardSettlement_PlayMusic_GameBgm() {}
    // Called by the story: the number (from 1) of the level whose win unlocks this chapter, 0 for none.
    int GetLevelUnlockingStory(int chapterIndex) const { return 0; }
};

}  // namespace fm
