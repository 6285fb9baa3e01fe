#pragma once
// The rules that differ between the endless, level and leisure games. The game controller holds the
// mode of the current game and asks it at every point where the modes part ways, so neither the
// controller nor the bodies, the combo or the hand ever branch on the mode themselves.
//
// Every call comes from the main thread. A mode adds to what the caller does; where the game has a
// default (the combo's own window, a duck's level as its score), the caller passes it in or the mode
// returns it.
#include "engine/Math.h"

namespace fm {

class BombBall;
class DuckBall;
class RingBall;

class IGameMode {
public:
    virtual ~IGameMode() = default;

    // ---- a game's life (GameControl.GameInit, GameStart, GameStop, GameOver, BackHome) ----
    // Whether combos of this game can earn the combo reward; read as the combo is initialised.
    virtual bool IsHasComboReward() const = 0;
    // The mode's part of preparing a new game, after the pond was emptied and the combo initialised:
    // waves, timers, the tutorial.
    virtual void GameInit() = 0;
    virtual void StartRun() = 0;
    virtual void StopRun() = 0;
    // The game has just ended for good with `score`; the pond is being cleared.
    virtual void OnGameOver(int score) = 0;
    // The player leaves the running game from the settings menu.
    virtual void BackHome() = 0;

    // ---- deaths and the game-over routing ----
    // A duck's life ran out: what that costs, and whether the game ends.
    virtual void DuckDie(DuckBall* duck) = 0;
    // A ring was destroyed; a mode that does nothing leaves it in the pond, stopped.
    virtual void RingDie(RingBall* ring) = 0;

    // ---- score and merge reports ----
    // The game's score after every positive gain.
    virtual void GetScore(int currentScore) = 0;
    // The score of a rescued duck (asked after the duck left the pond), then the rescue itself, then
    // whether the player's own ring made it.
    virtual int GetDuckScore(DuckBall* duck) = 0;
    virtual void MergeDuck(DuckBall* duck) = 0;
    virtual void ManualLiftingDuck(DuckBall* duck) = 0;
    // A bomb defused: the report first, then its score (0 scores nothing).
    virtual void BombDie(BombBall* bomb) = 0;
    virtual int GetBombScore(BombBall* bomb) = 0;
    // Bodies that appeared in the pond, and a tentacle that came or went.
    virtual void AppearBomb(BombBall* bomb) = 0;
    virtual void AppearMeteorite() = 0;
    virtual void AppearTentacle() = 0;
    virtual void TentacleDie(DuckBall* duck) = 0;
    // Whether rescues by a dressed ring show their score as a floating number.
    virtual bool IsShowScoreText() const = 0;

    // ---- ducks, rings and the hand ----
    // Seconds added to a new duck's life; `dressSurplusLife` is what the duck's dress offers.
    virtual float DuckLifeBonus(int dressSurplusLife) const = 0;
    // Whether dresses change what rings do (fission of bigger ducks and the like).
    virtual bool IsHasDressEffect() const = 0;
    // The boss level is being played (the big universal ring then also hits the boss).
    virtual bool IsBossLevel() const = 0;
    // The current round is won: the hand takes no more touches.
    virtual bool IsWin() const = 0;
    // Whether this mode plays the first-play tutorial (waves hold back their ducks until it is done).
    virtual bool IsHasGuide() const = 0;
    // The pond's slow-motion factor changed.
    virtual void SetTimeScale(float v) = 0;

    // ---- the combo ----
    // The combo window after a rescue; `ownWaitTime` is the combo's own window plus the dress bonus.
    virtual float ComboWaitTime(float ownWaitTime) const = 0;
    // Every combo step from the second rescue on, with the count and where the rescue happened.
    virtual void ShowComboCount(int count, Vec2 pos) = 0;
    // The combo reward starts clearing the pond / has ended / its settlement brings the game music back.
    virtual void ComboReward() = 0;
    virtual void ComboRewardOver() = 0;
    virtual void ComboRewardSettlement_PlayMusic_GameBgm() = 0;
};

}  // namespace fm
