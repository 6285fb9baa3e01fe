#include "level/LevelControl.h"

#include "game/bodies/DuckBall.h"

namespace fm {

// What stands here is what a level game does before the run statistics, overlay, boss and menus exist:
// the calls the rest of the game makes all arrive, and each one says what it will grow into.

// The run statistics decide; with none yet, combos earn the reward as in the endless game.
bool LevelControl::IsHasComboReward() const { return true; }

void LevelControl::GameInit() { InitLevel(); }

// Will start the level's waves, equipment and boss countdown from the run statistics.
void LevelControl::InitLevel() { isWin = false; }

// Will also start and stop the boss once there is one.
void LevelControl::StartRun() { isRun = true; }
void LevelControl::StopRun() { isRun = false; }

// Will add the game's score to the run's score and money.
void LevelControl::OnGameOver(int) {}

// Will hide a shown preparation or reward menu, or else end the level without adding its score.
void LevelControl::BackHome() {}

// Will cost hit points equal to the duck's level and fail the level at none left.
void LevelControl::DuckDie(DuckBall*) {}
// Will puff smoke and take the ring out.
void LevelControl::RingDie(RingBall*) {}

// Will run the score skill event.
void LevelControl::GetScore(int) {}
// A rescued duck is worth its level; the run's score change will be added to it.
int LevelControl::GetDuckScore(DuckBall* duck) { return duck->Level(); }
// Will count rescues for the rescue skill events.
void LevelControl::MergeDuck(DuckBall*) {}
void LevelControl::ManualLiftingDuck(DuckBall*) {}
// Will run the bomb skill event; a defused bomb itself scores nothing.
void LevelControl::BombDie(BombBall*) {}
int LevelControl::GetBombScore(BombBall*) { return 0; }
// Will run the skill events of bodies and tentacles appearing and going.
void LevelControl::AppearBomb(BombBall*) {}
void LevelControl::AppearMeteorite() {}
void LevelControl::AppearTentacle() {}
void LevelControl::TentacleDie(DuckBall*) {}
bool LevelControl::IsShowScoreText() const { return true; }

// Will be the run's duck life extension.
float LevelControl::GetDuckSurplusLife() const { return 0; }
// A dress's extra life counts only in the level mode.
float LevelControl::DuckLifeBonus(int dressSurplusLife) const {
    return static_cast<float>(dressSurplusLife) + GetDuckSurplusLife();
}
bool LevelControl::IsHasDressEffect() const { return true; }
// No run statistics, so no boss level.
bool LevelControl::IsBossLevel() const { return false; }
bool LevelControl::IsWin() const { return isWin; }
bool LevelControl::IsHasGuide() const { return false; }
// Will pass the factor to the boss on the boss level.
void LevelControl::SetTimeScale(float) {}

float LevelControl::ComboWaitTime(float ownWaitTime) const { return ownWaitTime; }
// Will run the combo skill events.
void LevelControl::ShowComboCount(int, Vec2) {}
// Will hide the boss while the reward clears the pond, show it again after, and speed the music up.
void LevelControl::ComboReward() {}
void LevelControl::ComboRewardOver() {}
void LevelControl::ComboRewardSettlement_PlayMusic_GameBgm() {}

}  // namespace fm
