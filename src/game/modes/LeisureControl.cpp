#include "game/modes/LeisureControl.h"

#include "game/bodies/DuckBall.h"

namespace fm {

// The leisure waves and the setup menu's rows are not in the game yet: a leisure game starts with an
// empty spawner and runs no timers of its own.
void LeisureControl::GameInit() {}
void LeisureControl::StartRun() { isRun = true; }
void LeisureControl::StopRun() { isRun = false; }

// Leisure scores are not added to the endless totals.
void LeisureControl::OnGameOver(int) {}

// Without a setup menu to go back to, leaving does nothing more than closing the settings menu.
void LeisureControl::BackHome() {}

// Drowning never ends a leisure game. Until the drowned ducks are counted, the duck stays, stopped.
void LeisureControl::DuckDie(DuckBall*) {}
void LeisureControl::RingDie(RingBall*) {}

void LeisureControl::GetScore(int) {}
int LeisureControl::GetDuckScore(DuckBall* duck) { return duck->Level(); }
void LeisureControl::MergeDuck(DuckBall*) {}
void LeisureControl::ManualLiftingDuck(DuckBall*) {}
void LeisureControl::BombDie(BombBall*) {}
int LeisureControl::GetBombScore(BombBall*) { return 0; }
void LeisureControl::AppearBomb(BombBall*) {}
void LeisureControl::AppearMeteorite() {}
void LeisureControl::AppearTentacle() {}
void LeisureControl::TentacleDie(DuckBall*) {}
bool LeisureControl::IsShowScoreText() const { return false; }

// The player's chosen extension is the only extra life; dresses are looks only here.
float LeisureControl::DuckLifeBonus(int) const { return duckLifeTimeExtend; }
bool LeisureControl::IsHasDressEffect() const { return false; }
bool LeisureControl::IsBossLevel() const { return false; }
bool LeisureControl::IsWin() const { return false; }
bool LeisureControl::IsHasGuide() const { return false; }
void LeisureControl::SetTimeScale(float) {}

// The player's chosen window replaces the combo's own and any dress bonus.
float LeisureControl::ComboWaitTime(float) const { return comboWaitTime; }
void LeisureControl::ShowComboCount(int, Vec2) {}
void LeisureControl::ComboReward() {}
void LeisureControl::ComboRewardOver() {}
void LeisureControl::ComboRewardSettlement_PlayMusic_GameBgm() {}

}  // namespace fm
