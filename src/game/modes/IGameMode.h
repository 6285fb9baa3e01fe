#pragma once
// The rules that differ between the endless, level and leisure games. The game controller holds the
// mode of the current game and asks it at every point where the modes part ways, so neither the
// controller nor the bodies, the combo, the hand or the menus ever branch on the mode themselves.
//
// A mode must decide the four things every game asks first (the pure calls); everything else has the
// endless game's answer, or does nothing, unless the mode overrides it. What bodies do that a mode may
// answer (a bomb appears, a tentacle is cleared) arrives as events (OnPondEvent), named by the bodies.
//
// Every call comes from the main thread. A mode adds to what the caller does; where the game has a
// default (the combo's own window, a duck's level as its score), the caller passes it in or the mode
// returns it.
#include <optional>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"
#include "game/modes/PondEvent.h"

namespace fm {

class DuckBall;
class RingBall;

class IGameMode {
public:
    virtual ~IGameMode() = default;

    // ---- what every mode decides ----
    // The mode's part of preparing a new game, after the pond was emptied and the combo initialised:
    // waves, timers, the tutorial.
    virtual void GameInit() = 0;
    // A duck's life ran out: what that costs, and whether the game ends.
    virtual void DuckDie(DuckBall* duck) = 0;
    // The player leaves the running game from the settings menu.
    virtual void BackHome() = 0;
    // Whether combos of this game can earn the combo reward; read as the combo is initialised.
    virtual bool IsHasComboReward() const = 0;

    // ---- a game's life (GameControl.GameStart, GameStop, GameOver) ----
    virtual void StartRun() {}
    virtual void StopRun() {}
    // The game has just ended for good with `score`; the pond is being cleared.
    virtual void OnGameOver(int score) {}

    // ---- what bodies do ----
    // A ring was destroyed; a mode that does nothing leaves it in the pond, stopped.
    virtual void RingDie(RingBall* ring) {}
    // Something a body did (PondEvent.h).
    virtual void OnPondEvent(const PondEvent& event) {}

    // ---- score and rescues ----
    // The game's score after every positive gain.
    virtual void GetScore(int currentScore) {}
    // The score of a rescued duck (asked after the duck left the pond; its level by default), then the
    // rescue itself, then whether the player's own ring made it.
    virtual int GetDuckScore(DuckBall* duck);
    virtual void MergeDuck(DuckBall* duck) {}
    virtual void ManualLiftingDuck(DuckBall* duck) {}
    // Whether rescues by a dressed ring show their score as a floating number.
    virtual bool IsShowScoreText() const { return false; }

    // ---- ducks, rings and the hand ----
    // Seconds added to a new duck's life; `dressSurplusLife` is what the duck's dress offers.
    virtual float DuckLifeBonus(int dressSurplusLife) const { return 0; }
    // Seconds added to a new bomb's fuse.
    virtual float BombLifeBonus() const { return 0; }
    // Whether dresses change what rings do (fission of bigger ducks and the like).
    virtual bool IsHasDressEffect() const { return false; }
    // The boss level is being played (the big universal ring then also hits the boss).
    virtual bool IsBossLevel() const { return false; }
    // The current round is won: the hand takes no more touches.
    virtual bool IsWin() const { return false; }
    // Whether this mode plays the first-play tutorial (waves hold back their ducks until it is done).
    virtual bool IsHasGuide() const { return false; }
    // The pond's slow-motion factor changed.
    virtual void SetTimeScale(float v) {}

    // ---- the combo ----
    // The combo window after a rescue; `ownWaitTime` is the combo's own window plus the dress bonus.
    virtual float ComboWaitTime(float ownWaitTime) const { return ownWaitTime; }
    // Every combo step from the second rescue on, with the count and where the rescue happened.
    virtual void ShowComboCount(int count, Vec2 pos) {}
    // The combo reward starts clearing the pond / has ended / its settlement brings the game music back.
    virtual void ComboReward() {}
    virtual void ComboRewardOver() {}
    virtual void ComboRewardSettlement_PlayMusic_GameBgm() {}

    // ---- what the menus and the HUD show ----
    // Seconds left of a game played against the clock the HUD shows; none for a game without one.
    virtual std::optional<float> TimeLeft() const { return std::nullopt; }
    // Whether the pause menu offers the statistics of the run being played.
    virtual bool HasPauseStatistics() const { return false; }
    // The mode's part of the control protocol's state (docs/control.md): what only this mode has.
    virtual void DescribeState(nlohmann::json& state) const {}
};

}  // namespace fm
