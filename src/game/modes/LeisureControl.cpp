#include "game/modes/LeisureControl.h"

#include <nlohmann/json.hpp>

#include "data/GameDatabase.h"
#include "engine/Log.h"
#include "game/bodies/DuckBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/control/GameLinks.h"
#include "game/waves/WaveControl.h"
#include "game/waves/WaveData.h"
#include "ui/AudioControl.h"

namespace fm {

// ---- the settings of the next game ----

void LeisureControl::Init() {
    // The four lists are parallel: index i is the same entry in each, so they must be cleared and
    // filled together.
    ballIds.clear();
    ballValues.clear();
    currentBallRates.clear();
    ballRatesIncrease.clear();
    currentRateChangeTime = 0;
}

bool LeisureControl::SetGameTime(float value) {
    if (value <= rateChangeTime) {
        Log::Error("leisure game time {} s refused: it must be longer than the rate step of {} s; kept {} s", value,
                   rateChangeTime, gameTime);
        return false;
    }
    gameTime = value;
    return true;
}

void LeisureControl::SetCombo(float _isHasComboReward, float _comboWaitTime) {
    isHasComboReward = _isHasComboReward != 0;
    comboWaitTime = _comboWaitTime;
}

void LeisureControl::SetDuckProp(float value) {
    isHasDuckProp = value != 0;
    // Switching prop ducks on restarts their interval, so the first one comes a full duckPropTime
    // later.
    if (isHasDuckProp) currentDuckPropTime = 0;
}

void LeisureControl::SetDuckLifeTimeExtend(float life) { duckLifeTimeExtend = life; }

// Adds one row to the rate table, starting at rate 0. With a game time of 180 and a step of 30
// there are (180 - 30) / 30 = 5 steps, so a value of 10 grows by 2 per step and is reached after
// 150 seconds. The step is fixed here from the current gameTime; a later change of the time does
// not adjust it.
void LeisureControl::SetBallRate(const std::string& id, float value) {
    if (value <= 0) return;
    ballIds.push_back(id);
    ballValues.push_back(value);
    currentBallRates.push_back(0);
    // Equal steps every rateChangeTime seconds, the full rate once one step of the game is left.
    ballRatesIncrease.push_back(value / ((gameTime - rateChangeTime) / rateChangeTime));
}

void LeisureControl::UpdateWaveRate() {
    // Works on copies because the extra row for the normal spawn must not enter the member lists:
    // it would pile up with each call and break their shared indexing.
    std::vector<std::string> ids = ballIds;
    std::vector<float> rates = currentBallRates;
    // The normal spawn keeps weight 1, so the chosen rates are relative to it.
    ids.push_back("");
    rates.push_back(1);
    WaveControl* waves = WaveControl::Instance();
    waves->InitBallRate(&rates);
    waves->InitBallRateIds(&ids);
}

void LeisureControl::InitWave(int waveIndex) {
    WaveControl* waves = WaveControl::Instance();
    waves->Init(waveIndex, GameDatabase::Instance()->GetData<LeisureWaveData>(), createRingTime, true);
    // Hands over the table at once. In a new game the chosen rates are still 0, so only the normal
    // spawn has any weight until the first step.
    UpdateWaveRate();
    waves->InitRingRateIds(nullptr, nullptr);
}

// ---- a game ----

void LeisureControl::GameInit() {
    // Reset at the start of a game and not at its end, because GameOver still reads the count
    // after the controller has ended the game.
    dieDuckCount = 0;
    isInit = true;
    InitWave(0);
}

void LeisureControl::StartRun() { isRun = true; }
void LeisureControl::StopRun() { isRun = false; }

void LeisureControl::Update(float dt) {
    GameControl* game = GameControl::Instance();
    GameCombo* combo = game->GetGameCombo();
    // All the timers stand still together while no game is set up, either the controller or this
    // mode is stopped, or a combo reward is running, so a reward costs the player no game time.
    // The combo may be null and then does not hold the clock.
    if (!isInit || !game->IsRun() || !isRun || (combo && combo->isComboRewarding)) return;
    gameTime -= dt;
    currentRateChangeTime += dt;
    if (currentRateChangeTime >= rateChangeTime) {
        currentRateChangeTime = 0;
        for (size_t i = 0; i < currentBallRates.size(); ++i) currentBallRates[i] += ballRatesIncrease[i];
        // The spawner works from the table it was last given, so the raised rates have to be sent
        // again after each step.
        UpdateWaveRate();
    }
    if (isHasDuckProp) {
        currentDuckPropTime += dt;
        // With an interval of 50, a game of 180 seconds gets prop ducks at about 50, 100 and 150
        // seconds.
        if (currentDuckPropTime >= duckPropTime) {
            currentDuckPropTime = 0;
            game->CreateBall("Duck_Prop", Ball::BallType::Duck);
        }
    }
    // Checked last, so a rate step or a prop duck due in the same frame still happens before the
    // game ends.
    if (gameTime <= 0) GameOver();
}

void LeisureControl::GameOver() {
    GameControl* game = GameControl::Instance();
    int score = game->Score(), rescued = game->MergeDuckCount();
    Log::Info("leisure over: score {}, {} ducks rescued, {} drowned", score, rescued, dieDuckCount);
    game->GameOver();
    CallLink(GameLinks::Get().showLeisureGameOver, score, rescued, dieDuckCount);
}

// Leisure scores are not added to the endless totals.
void LeisureControl::OnGameOver(int) { isInit = false; }

void LeisureControl::BackHome() { LeaveLevel(); }

void LeisureControl::LeaveLevel() {
    const auto& closeSetup = GameLinks::Get().closeLeisureSetup;
    if (!closeSetup || !closeSetup()) GameControl::Instance()->GameOver();
}

// Drowning never ends a leisure game: the duck is counted and taken out.
void LeisureControl::DuckDie(DuckBall* duck) {
    AudioControl::Instance()->PlaySound_DuckDie();
    duck->Remove();
    dieDuckCount += 1;
}

// The player's chosen extension is the only extra life; dresses are looks only here.
float LeisureControl::DuckLifeBonus(int) const { return duckLifeTimeExtend; }

// The player's chosen window replaces the combo's own and any dress bonus.
float LeisureControl::ComboWaitTime(float) const { return comboWaitTime; }

std::optional<float> LeisureControl::TimeLeft() const {
    if (!isInit) return std::nullopt;
    return gameTime;
}

void LeisureControl::DescribeState(nlohmann::json& state) const {
    state["timeLeft"] = gameTime;
    state["drowned"] = dieDuckCount;
}

}  // namespace fm
