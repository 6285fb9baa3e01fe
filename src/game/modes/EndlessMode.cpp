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

EndlessMode& EndlessMode::Shared() {
    static EndlessMode mode;
    return mode;
}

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

// The endless game has no timers of its own beyond the waves, which the controller runs.
void EndlessMode::StartRun() {}
void EndlessMode::StopRun() {}

void EndlessMode::OnGameOver(int score) { GameData::Instance()->UpdateTotalScore(score); }

void EndlessMode::BackHome() { GameControl::Instance()->GameOver(); }

void EndlessMode::DuckDie(DuckBall* duck) { GameControl::Instance()->GameWillOver(duck->Index()); }

// A killed ring stays in the pond, stopped.
void EndlessMode::RingDie(RingBall*) {}

void EndlessMode::GetScore(int currentScore) { CallLink(GameLinks::Get().updateScoreAch, currentScore); }

int EndlessMode::GetDuckScore(DuckBall* duck) { return duck->Level(); }

// Rescues and hazards carry no rules of their own here beyond the score the controller adds.
void EndlessMode::MergeDuck(DuckBall*) {}
void EndlessMode::ManualLiftingDuck(DuckBall*) {}
void EndlessMode::BombDie(BombBall*) {}
int EndlessMode::GetBombScore(BombBall*) { return 0; }
void EndlessMode::AppearBomb(BombBall*) {}
void EndlessMode::AppearMeteorite() {}
void EndlessMode::AppearTentacle() {}
void EndlessMode::TentacleDie(DuckBall*) {}
bool EndlessMode::IsShowScoreText() const { return false; }

// Dresses are looks only outside the level mode: no extra life, no ring effects.
float EndlessMode::DuckLifeBonus(int) const { return 0; }
bool EndlessMode::IsHasDressEffect() const { return false; }
bool EndlessMode::IsBossLevel() const { return false; }
bool EndlessMode::IsWin() const { return false; }
bool EndlessMode::IsHasGuide() const { return true; }
void EndlessMode::SetTimeScale(float) {}

float EndlessMode::ComboWaitTime(float ownWaitTime) const { return ownWaitTime; }
void EndlessMode::ShowComboCount(int, Vec2) {}
void EndlessMode::ComboReward() {}
void EndlessMode::ComboRewardOver() {}
void EndlessMode::ComboRewardSettlement_PlayMusic_GameBgm() {}

}  // namespace fm
