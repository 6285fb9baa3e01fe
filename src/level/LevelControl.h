#pragma once
// The level mode: a run of timed levels with hit points and armor, skills bought between levels and a
// boss on the last level. Its run statistics, overlay and menus are not in the game yet; until they are,
// a level game plays like a leisure game without waves (see LevelControl.cpp for what each call will do).
#include "data/SingleBehaviour.h"
#include "engine/Math.h"
#include "game/modes/IGameMode.h"

namespace fm {

class BombBall;
class DuckBall;
class RingBall;

class LevelControl : public SingleBehaviour<LevelControl>, public IGameMode {
public:
    bool isRun = false;
    // The current level is won; the hand ignores touches while it is set.
    bool isWin = false;

    // Called by GameControl.GameInit in level mode: starts the current level.
    void InitLevel();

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

    // Seconds of extra life the run's statistics give every new duck.
    float GetDuckSurplusLife() const;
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

    // Called by the story: the number (from 1) of the level whose win unlocks this chapter, 0 for none.
    int GetLevelUnlockingStory(int chapterIndex) const { return 0; }
};

}  // namespace fm
