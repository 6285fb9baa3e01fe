#include "game/modes/EndlessMode.h"

#include "data/GameData.h"
#include "data/GameDatabase.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/control/GameLinks.h"
#include "game/guide/GuideControl.h"
#include "game/waves/WaveControl.h"
#include "game/waves/WaveData.h"

namespace fm {

namespace {
// It keeps no state, so one made before main serves every game (and is asked for every frame).
EndlessMode sharedMode;
}  // namespace

EndlessMode& EndlessMode::Shared() { return sharedMode; }

bool EndlessMode::IsHasComboReward() const { return true; }

void EndlessMode::GameInit() {
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    WaveControl* waves = WaveControl::Instance();
    waves->Init(config ? config->initWaveIndex : GameConfigData{}.initWaveIndex,
                GameDatabase::Instance()->GetData<WaveData>(), 0.5f, true);
    // Empty spawn tables: every duck comes from the wave pool and every ring is the default ring.
    waves->InitBallRate(nullptr);
    waves->InitBallRateIds(nullptr);
    waves->InitRingRateIds(nullptr, nullptr);
    if (!GameData::Instance()->isGuide) GuideControl::Instance()->PlayGuide(0);
}

void EndlessMode::OnGameOver(int score) { GameData::Instance()->UpdateTotalScore(score); }

void EndlessMode::BackHome() { GameControl::Instance()->GameOver(); }

void EndlessMode::DuckDie(DuckBall* duck) { GameControl::Instance()->GameWillOver(duck->Index()); }

void EndlessMode::GetScore(int currentScore) { CallLink(GameLinks::Get().updateScoreAch, currentScore); }

// Everything else is the interface's default: a killed ring stays in the pond, stopped; a duck scores
// its level; dresses are looks only (no extra life, no ring effects).
bool EndlessMode::IsHasGuide() const { return true; }

}  // namespace fm
