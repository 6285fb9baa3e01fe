#pragma once
// The leisure mode: a timed game whose rules the player picks in the setup menu (LeisureMenu). It feeds
// the spawner a weighted table whose special entries (bombs, meteorites, tentacles, named ducks) start
// at 0 and grow in equal steps every rateChangeTime seconds, reaching the chosen rate when one step of
// the game is left; it throws in prop ducks on a timer if asked, counts drowned ducks instead of ending
// the game, and ends the game when the time is up with the results menu (LeisureGameOverMenu).
//
// The step size divides by (gameTime - rateChangeTime), so a game time not longer than one step is
// refused (SetGameTime logs it and keeps the time it had).
#include <string>
#include <vector>

#include "data/SingleBehaviour.h"
#include "game/modes/IGameMode.h"

namespace fm {

class DuckBall;

class LeisureControl : public SingleBehaviour<LeisureControl>, public IGameMode {
public:
    // The time used when no valid time was ever given (the setup menu's default).
    static constexpr float kDefaultGameTime = 180;

    std::vector<std::string> ballIds;
    std::vector<float> ballValues;
    std::vector<float> currentBallRates;
    std::vector<float> ballRatesIncrease;
    float currentRateChangeTime = 0;
    float rateChangeTime = 30;
    float comboWaitTime = 0;
    bool isHasDuckProp = false;
    float currentDuckPropTime = 0;
    float duckPropTime = 50;
    float duckLifeTimeExtend = 0;
    bool isHasComboReward = false;
    float gameTime = kDefaultGameTime;
    float createRingTime = 0.5f;
    bool isRun = false;
    int dieDuckCount = 0;
    // A leisure game was set up by GameInit and has not ended; the pond demo plays leisure rules without
    // one, so it never runs out of time.
    bool isInit = false;

    bool IsHasComboReward() const override { return isHasComboReward; }
    float ComboWaitTime() const { return comboWaitTime; }
    float DuckLifeTimeExtend() const { return duckLifeTimeExtend; }
    float GameTime() const { return gameTime; }
    int DieDuckCount() const { return dieDuckCount; }

    // Empties the rate table; the setup menu calls it every time it opens.
    void Init();
    // False (logged, time unchanged) for a time not longer than rateChangeTime.
    bool SetGameTime(float value);
    void SetCombo(float _isHasComboReward, float _comboWaitTime);
    void SetDuckProp(float value);
    void SetDuckLifeTimeExtend(float life);
    // A rate row: skipped at 0 or below; call after SetGameTime.
    void SetBallRate(const std::string& id, float value);
    void UpdateWaveRate();
    void InitWave(int waveIndex);
    // The time is up: the game ends and the results menu opens.
    void GameOver();

    void Update(float dt) override;

    void GameInit() override;
    void DuckDie(DuckBall* duck) override;
    void BackHome() override;
    void StartRun() override;
    void StopRun() override;
    void OnGameOver(int score) override;
    void LeaveLevel();

    float DuckLifeBonus(int dressSurplusLife) const override;
    float ComboWaitTime(float ownWaitTime) const override;
    std::optional<float> TimeLeft() const override;
    void DescribeState(nlohmann::json& state) const override;
};

}  // namespace fm
