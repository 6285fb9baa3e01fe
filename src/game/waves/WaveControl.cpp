/*
 * Spawns ducks and rings on two separate timers. Init resets the wave state and loads a first
 * wave; InitWave adds a wave's ids and counts to a shared pool, from which CreateDuck takes one
 * body at a time. Update runs the timers and calls NextWave once the pool has shrunk to the
 * current wave's threshold, so leftovers mix with the next wave. The rate tables, which Init
 * leaves alone, decide whether a special body is drawn instead of a pool entry.
 */
#include "game/waves/WaveControl.h"

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/pond/BallControl.h"
#include "game/bodies/DuckBall.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/modes/IGameMode.h"
#include "game/waves/WaveData.h"

namespace fm {
namespace {

// A table whose entries are all refused (or all tentacles) would otherwise keep one frame drawing forever;
// past this many draws the spawn takes the normal duck from the pool.
constexpr int kMaxDraws = 64;

std::string DefaultRingId() {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    return config && !config->ringTemplateDatas.empty() ? config->ringTemplateDatas.front().id : "Ring_1";
}

}  // namespace

void WaveControl::Init(int initWaveIndex, const WaveData* data, float _createRingTime, bool _checkIsCanCreateRing) {
    checkIsCanCreateRing = _checkIsCanCreateRing;
    isInit = true;
    ids.clear();
    idCounts.clear();
    waveData = data;
    duckCount = 0;
    // Zero makes InitWave draw a fresh wait, since it keeps one that is still running.
    waitCreateDuckTime = 0;
    reviveToWaitCreateTime = 0;
    autoCreateDuckPropTime = 0;
    isAuto = false;
    isIdsEmpty = false;
    createRingTime = _createRingTime;
    waitCreateRingTime = _createRingTime;
    if (!data) {
        // The ring times are already set, so rings can still come; duckCount stays 0, which keeps
        // the duck timer in Update stopped.
        Log::Error("wave record missing: no ducks will come");
        maxScreenDuckLevelTotal = 0;
        return;
    }
    maxScreenDuckLevelTotal = data->maxScreenDuckLevelTotal;
    if (initWaveIndex < 0 || initWaveIndex >= static_cast<int>(data->waveItemDatas.size())) {
        Log::Error("start wave {} is outside the {} scripted waves; starting with the first", initWaveIndex,
                   data->waveItemDatas.size());
        // With no scripted waves at all InitWave refuses 0 too, and NextWave later switches to the
        // auto list.
        initWaveIndex = 0;
    }
    InitWave(initWaveIndex);
}

void WaveControl::DrawDuckWait() { waitCreateDuckTime = Random::Range(createMinTime, createMaxTime); }

void WaveControl::InitWave(int index) {
    if (!waveData) return;
    // isAuto picks the list, so it must be set before an auto index is passed in.
    const auto& list = isAuto ? waveData->autoWaveItemDatas : waveData->waveItemDatas;
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    waveIndex = index;
    const WaveItemData& wave = list[index];
    createMinTime = wave.minTime;
    createMaxTime = wave.maxTime;
    startNextWaveSurplusCount = wave.startNextWaveSurplusCount;
    // Entries are appended, not replaced: 2 ducks left over plus a wave of 3 and 5 gives a
    // duckCount of 10. ids and idCounts run in parallel.
    for (size_t i = 0; i < wave.ids.size(); ++i) {
        // A count of 0 adds no duck; as a pool entry it would still be picked once.
        if (wave.idCounts[i] <= 0) continue;
        ids.push_back(wave.ids[i]);
        idCounts.push_back(wave.idCounts[i]);
        duckCount += wave.idCounts[i];
    }
    isIdsEmpty = false;
    // A running wait carries over, and the new time range applies from the next draw. After the
    // pool ran dry the wait is spent, so this restarts the timer.
    if (waitCreateDuckTime <= 0) DrawDuckWait();
}

void WaveControl::NextWave() {
    if (!waveData) return;
    if (!isAuto) {
        // With 3 scripted waves, indexes 0 and 1 step forward; index 2 turns isAuto on, and it
        // stays on until the next Init.
        if (waveIndex < static_cast<int>(waveData->waveItemDatas.size()) - 1) {
            InitWave(waveIndex + 1);
            return;
        }
        isAuto = true;
    }
    NextAutoWave();
}

void WaveControl::NextAutoWave() {
    if (!waveData || waveData->autoWaveItemDatas.empty()) return;
    InitWave(Random::Range(0, static_cast<int>(waveData->autoWaveItemDatas.size())));
}

void WaveControl::Update(float dt) {
    GameControl* game = GameControl::Instance();
    GameCombo* combo = game->GetGameCombo();
    if (!game->IsRun() || (combo && combo->IsComboRewarding()) || !isRun) return;

    if (reviveToWaitCreateTime > 0) reviveToWaitCreateTime -= dt;
    if (isAuto) Auto_IsCreateDuckProp(dt);

    BallControl* balls = BallControl::Instance();
    bool tutorialDone = GameData::Instance()->IsGuide() || !game->CurrentMode().IsHasGuide();
    // The wait pauses, rather than restarts, while any of these conditions fails. A wait of 0 or
    // less means no duck is scheduled.
    if (tutorialDone && reviveToWaitCreateTime <= 0 && duckCount >= 1 && waitCreateDuckTime > 0 &&
        balls->IsCanCreateDuck(maxScreenDuckLevelTotal)) {
        waitCreateDuckTime -= dt;
        if (waitCreateDuckTime <= 0) CreateBall();
    }

    if (balls->IsCanCreateRing(checkIsCanCreateRing)) {
        waitCreateRingTime -= dt;
        if (waitCreateRingTime <= 0) {
            waitCreateRingTime = createRingTime;
            CreateRing();
        }
    }

    // Checked after the spawn: with a threshold of 2 and 3 ducks left, the duck made above brings
    // the next wave in this same frame.
    if (IsCanNextWave()) NextWave();
}

void WaveControl::TryGiveTentacle() {
    const auto& ducks = BallControl::Instance()->DuckBalls();
    int n = static_cast<int>(ducks.size());
    // Picks may repeat, so a suitable duck can be missed; an empty pond skips the loop.
    for (int tries = 0; tries < n; ++tries) {
        DuckBall* duck = ducks[Random::Range(0, n)];
        if (duck->DangerLevel() == 0) {
            duck->InitTentacle(true);
            return;
        }
    }
}

void WaveControl::CreateBall() {
    BallControl* balls = BallControl::Instance();
    GameControl* game = GameControl::Instance();
    std::string id;
    // A tentacle does not use up the spawn: the loop draws again, so a body still follows it.
    for (int draws = 0;; ++draws) {
        if (draws >= kMaxDraws) {
            id = "";
            break;
        }
        id = GetIdRate();
        if (!id.empty() && balls->IsExceedMaxScreenDuckCount(id)) continue;
        if (id == "Tentacle") {
            TryGiveTentacle();
            continue;
        }
        break;
    }

    // "" takes the next duck from the pool; any other id is made as what it is (a duck, a bomb, ...).
    if (id.empty()) CreateDuck(id, Ball::BallType::Duck);
    else game->CreateFromTemplate(id);

    // With an empty pool the wait stays spent, and no duck comes until InitWave draws a new one.
    if (!ids.empty()) DrawDuckWait();
    else isIdsEmpty = true;
}

// Only an empty id takes from the pool, lowering idCounts and duckCount together so that duckCount
// stays the sum. A named id leaves both alone and brings the next wave no closer.
void WaveControl::CreateDuck(const std::string& id, Ball::BallType ballType) {
    if (!id.empty()) {
        GameControl::Instance()->CreateBall(id, ballType);
        return;
    }
    int index = BallControl::Instance()->GetRandomIdIndex(ids);
    if (index < 0) {
        DrawDuckWait();
        return;
    }
    // Copied because the erase below may remove this entry.
    std::string picked = ids[index];
    idCounts[index] -= 1;
    duckCount -= 1;
    if (idCounts[index] <= 0) {
        ids.erase(ids.begin() + index);
        idCounts.erase(idCounts.begin() + index);
    }
    // A wave may hold hazards among its ducks; they are made as what they are, not as ducks.
    GameControl::Instance()->CreateFromTemplate(picked);
}

void WaveControl::CreateRing() {
    std::string id = GetRingRate();
    if (id.empty()) id = DefaultRingId();
    GameControl::Instance()->CreateBall(id, Ball::BallType::Ring);
}

void WaveControl::InitBallRate(const std::vector<float>* rates) {
    ballRates.clear();
    if (rates && !rates->empty()) ballRates = *rates;
}

void WaveControl::InitBallRateIds(const std::vector<std::string>* newIds) {
    ballIDRates.clear();
    if (newIds && !newIds->empty()) ballIDRates = *newIds;
}

void WaveControl::InitRingRateIds(const std::vector<std::string>* newIds, const std::vector<float>* rate) {
    ringIDRates.clear();
    ringRates.clear();
    if (!newIds || newIds->empty() || !rate) return;
    ringIDRates = *newIds;
    ringRates = *rate;
    // Ids without a rate get 0 and surplus rates are cut: 3 ids with rates 0.5 and 0.2 become 0.5,
    // 0.2, 0, then sort to 0, 0.2, 0.5.
    ringRates.resize(ringIDRates.size(), 0.0f);
    // Smallest rate first; the weighted draw falls back to the first entry.
    for (size_t i = 0; i < ringRates.size(); ++i)
        for (size_t j = i + 1; j < ringRates.size(); ++j)
            if (ringRates[i] > ringRates[j]) {
                std::swap(ringRates[i], ringRates[j]);
                // The ids move with their rates, or the draw would name the wrong ring.
                std::swap(ringIDRates[i], ringIDRates[j]);
            }
}

// An empty result tells CreateBall to use the pool; it comes from a missing table or an index past
// the ids.
std::string WaveControl::GetIdRate() const {
    if (ballIDRates.empty()) return "";
    size_t index = static_cast<size_t>(GameData::GetProbability(ballRates));
    return index < ballIDRates.size() ? ballIDRates[index] : "";
}

std::string WaveControl::GetRingRate() const {
    if (ringIDRates.empty()) return DefaultRingId();
    size_t index = static_cast<size_t>(GameData::GetProbability(ringRates));
    return index < ringIDRates.size() ? ringIDRates[index] : "";
}

void WaveControl::Auto_IsCreateDuckProp(float dt) {
    autoCreateDuckPropTime += dt;
    // The time keeps adding up while the pond has room, so if it first fills after 70 seconds the
    // prop duck comes at once.
    if (autoCreateDuckPropTime > kDuckPropInterval && !BallControl::Instance()->IsCanCreateDuck(maxScreenDuckLevelTotal)) {
        autoCreateDuckPropTime = 0;
        GameControl::Instance()->CreateBall("Duck_Prop", Ball::BallType::Duck);
    }
}

}  // namespace fm
