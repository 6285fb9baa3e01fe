#pragma once
// Decides, frame by frame, when a duck (or a special body drawn in its place) and when a ring enter the
// pond. Ducks come from a pool filled wave by wave; once the scripted waves are used up, waves are drawn
// at random from the auto list. The spawner never makes a body itself: it asks the game controller.
#include <string>
#include <vector>

#include "data/SingleBehaviour.h"
#include "game/pond/Ball.h"

namespace fm {

class WaveData;

class WaveControl : public SingleBehaviour<WaveControl> {
public:
    // Seconds of auto waves between two prop ducks (given a full pond).
    static constexpr float kDuckPropInterval = 50.0f;

    int waveIndex = 0;
    std::vector<std::string> ids;
    std::vector<int> idCounts;
    int duckCount = 0;
    float createMinTime = 0;
    float createMaxTime = 0;
    int startNextWaveSurplusCount = 0;
    float waitCreateDuckTime = 0;
    float createRingTime = 0;
    float waitCreateRingTime = 0;
    bool isRun = false;
    bool isInit = false;
    bool isAuto = false;
    bool isIdsEmpty = false;
    float reviveToWaitCreateTime = 0;
    int maxScreenDuckLevelTotal = 0;
    const WaveData* waveData = nullptr;
    bool checkIsCanCreateRing = false;
    std::vector<float> ballRates;
    std::vector<std::string> ballIDRates;
    std::vector<float> ringRates;
    std::vector<std::string> ringIDRates;
    float autoCreateDuckPropTime = 0;

    bool IsInit() const { return isInit; }

    void Init(int initWaveIndex, const WaveData* data, float _createRingTime, bool _checkIsCanCreateRing);
    void StartRun() { isRun = true; }
    void StopRun() { isRun = false; }
    void GameOver() { isInit = false; }
    void Update(float dt) override;

    void InitWave(int index);
    bool IsCanNextWave() const { return startNextWaveSurplusCount >= duckCount; }
    void NextWave();
    void NextAutoWave();

    void CreateBall();
    void CreateDuck(const std::string& id, Ball::BallType ballType);
    void CreateRing();

    void InitBallRate(const std::vector<float>* rates);
    void InitBallRateIds(const std::vector<std::string>* ids);
    void InitRingRateIds(const std::vector<std::string>* ids, const std::vector<float>* rate);
    std::string GetIdRate() const;
    std::string GetRingRate() const;

    void Auto_IsCreateDuckProp(float dt);
    void SetReviveToWaitTime(float time) { reviveToWaitCreateTime = time; }

private:
    void DrawDuckWait();
    // Gives a tentacle to a live duck not yet in danger, trying as many times as there are ducks.
    void TryGiveTentacle();
};

}  // namespace fm
