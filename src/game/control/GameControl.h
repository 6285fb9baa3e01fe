#pragma once
// Owns one game from start to end: the mode, whether the pond runs, score and rescued ducks, revives,
// and the pond's slow motion. It starts and stops the per-game controllers, routes a drowned duck to
// the rule of the mode and spawns the short-lived effects.
//
// Creation, the merge rules and the effects are operations of the controller that forward to
// BodyFactory, MergeRules and EffectSpawner; their tasks belong to the controller.
//
// States: no game (isOver, !isRun) -> GameInit -> prepared (!isOver, !isRun) -> GameStart -> running;
// GameStop halts (a pausing menu, a drowning); GameOver returns to "no game" from anywhere.
#include <cstdint>
#include <string>

#include "data/SingleBehaviour.h"
#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/Task.h"
#include "game/pond/Ball.h"
#include "game/control/ConfigData.h"

namespace fm {

class BombBall;
class DuckBall;
class GameCombo;
class GameConfigData;
class GameObject;
class IGameMode;
class RingBall;

class GameControl : public SingleBehaviour<GameControl> {
public:
    // The containers: the first two are the controller's own children unless the scene gives others; the
    // floating-number layer lies in the UI's tree (the HUD gives it). Checked references all.
    ObjectRef ballContainer;
    ObjectRef effectContainer;
    ObjectRef uiEffectContainer;
    GameCombo* gameCombo = nullptr;

    float timeScale = 1;
    bool isRun = false;
    bool isOver = true;
    int32_t score = 0;
    int32_t mergeDuckCount = 0;
    int32_t reviveCount = 0;
    ConfigData::GameMode currentGameMode = ConfigData::GameMode::EndlessMode;
    bool isTimeScale = false;
    float resetTime = 0;

    GameObject* BallContainer() const { return ballContainer.Get(); }
    GameCombo* GetGameCombo() const { return gameCombo; }
    float TimeScale() const { return timeScale; }
    bool IsRun() const { return isRun; }
    bool IsOver() const { return isOver; }
    int32_t Score() const { return score; }
    int32_t MergeDuckCount() const { return mergeDuckCount; }
    int32_t CurrentReviveCount() const { return reviveCount; }
    ConfigData::GameMode GameMode() const { return currentGameMode; }
    bool IsTimeScale() const { return isTimeScale; }
    void InitGameMove(ConfigData::GameMode gameMode) { currentGameMode = gameMode; }
    // The rules of the mode of the current (or next) game; the controller asks it wherever the modes
    // part ways instead of branching on the mode.
    IGameMode& CurrentMode() const;

    void Awake() override;
    void Update(float dt) override;

    void Init();
    void GameInit();
    void GameStart();
    void GameStop();
    void PlayWillGameOver();
    void GameWillOver(int duckIndex);
    // A duck drowned in the endless game: the pond stops at once, and the game-over card follows
    // kDrownBeat seconds later, so the player sees what happened.
    void DrownThenOver(int duckIndex);
    static constexpr float kDrownBeat = 0.8f;
    void GameOver();
    void BackHome();
    bool IsCanRevive() const;
    void GameRevive();
    void DuckDie(DuckBall* duck);
    void RingDie(RingBall* ring);
    void GetScore(int v, int duckCount);

    void ShowTimeScale(float v, float resetTime);
    void ResetTimeScale();
    void SetTimeScale(float v);

    // Creation: each starts an asynchronous step and returns at once. A body comes the way its kind
    // comes (BodyKind::Enter): thrown in from a wall, or falling on a duck.
    void CreateBall(const std::string& id, Ball::BallType ballType);
    // A body of whichever kind is made from template `id` ("Bomb", "Meteorite", a duck's template).
    void CreateFromTemplate(const std::string& id);
    void CreateSingleRing(const std::string& id, Vec2 initPos, int initAngle, bool isMerge);
    void CreateFissionDuck(const std::string& id, Vec2 initPos, int initAngle);
    void CreateEquip(const std::string& id, int level);
    // Places a body just taken from the registry outside a wall, heading in, and sets it going.
    void ThrowIn(Ball* ball);

    // What a drop does (the rules are MergeRules').
    void MergeRing(Ball* handBall, Ball* otherBall);
    void MergeDuckRing(Ball* handBall, Ball* otherBall);
    void MergeSingleDuck(DuckBall* duck, bool isManual);
    void MergeBombRing(Ball* handBall, Ball* otherBall);
    void MergeSingleBomb(BombBall* bomb);
    void RingHitBoss(RingBall* ringBall);
    void ClearBall(Ball* ball);
    bool BreakRing(RingBall* ring);
    void RingFissionDuck(DuckBall* ball, int level, int score, bool toClearTentacle);
    void FissionDuck(DuckBall* ball, bool isCreateL1Duck, int level);

    void CreateSmoke(Vec2 pos);
    void CreateStar(Vec2 pos);
    void CreateCrack(Vec2 pos);
    void CreateDuckHop(const std::string& picture, Vec2 size, Vec2 pos);
    void CreateBombEffect(Vec2 pos);
    void CreateBossHurtSmoke(Vec2 pos);
    void CreateUiEffectText(int value, Vec2 worldPos, const std::string& templateId);
    void CreateUiEffectText(float value, Vec2 worldPos, const std::string& templateId);

private:
    Task<void> OverAfterTheBeat(int duckIndex, bool newBest);
    // Keeps the score as the best when it is one; true when it is.
    bool KeepBest();
    static const GameConfigData& Config();

    // The mode's controller as the registry last answered, for the mode number and registrations it was
    // asked with: the mode is asked several times a frame and changes only between games. Mode
    // controllers are singletons that live for the whole run (or the endless mode's static).
    mutable IGameMode* mode_ = nullptr;
    mutable ConfigData::GameMode modeAskedFor_ = ConfigData::GameMode::EndlessMode;
    mutable uint64_t modeRevision_ = 0;
};

}  // namespace fm
