/*
 * Keeps a working copy of the energy count, which GetEnergy spends and Update refills by one unit
 * per interval of frame time, writing each change through to GameData. Init copies the saved count
 * and the tuning, and until it has run Update and TakeSavedEnergy do nothing.
 */
#include "data/EnergyControl.h"

#include "data/GameData.h"
#include "data/PlayerDataLinks.h"

namespace fm {

void EnergyControl::Init() {
    const PlayerTuning config = PlayerDataLinks::Get().Tuning();
    energy = GameData::Instance()->energy;
    updateEnergyTime = 0;
    maxEnergy = config.maxEnergy;
    _updateEnergyTime = static_cast<float>(config.updateEnergyTimeSeconds);
    isInit_ = true;
    UpdateEnergyText();
}

void EnergyControl::Update(float dt) {
    if (!isInit_ || _updateEnergyTime <= 0 || energy >= maxEnergy) return;
    updateEnergyTime += dt;
    if (updateEnergyTime >= _updateEnergyTime) {
        // The overshoot is kept: with an interval of 10, a timer at 10.3 restores one unit and
        // goes on from 0.3.
        updateEnergyTime -= _updateEnergyTime;
        RestoreEnergy(1);
    }
}

bool EnergyControl::GetEnergy() {
    if (energy <= 0) return false;
    energy -= 1;
    GameData::Instance()->UpdateEnergy(energy);
    UpdateEnergyText();
    return true;
}

void EnergyControl::TakeSavedEnergy() {
    if (!isInit_) return;
    energy = GameData::Instance()->energy;
    UpdateEnergyText();
}

void EnergyControl::RestoreEnergy(int v) {
    energy += v;
    GameData::Instance()->UpdateEnergy(energy);
    GameData::Instance()->SetUpdateEnergyTime();
    UpdateEnergyText();
}

void EnergyControl::UpdateEnergyText() {
    if (energyText) energyText(std::to_string(energy));
}

}  // namespace fm
