#pragma once
// The energy counter during play: one unit spent per game, one restored per interval while the game is
// open (offline restoring happens in GameData::Load), and the count shown to the player.
#include <functional>
#include <string>

#include "data/SingleBehaviour.h"

namespace fm {

class EnergyControl : public SingleBehaviour<EnergyControl> {
public:
    int energy = 0;
    float updateEnergyTime = 0;
    float _updateEnergyTime = 0;
    int maxEnergy = 0;
    // Shows the count; the home menu binds its text widget here.
    std::function<void(const std::string&)> energyText;

    void Init();
    void Update(float dt) override;
    // Spends one unit for a new game; false when there is none.
    bool GetEnergy();
    // Adds `v` (no cap), saves it and restarts the restore interval.
    void RestoreEnergy(int v);
    void UpdateEnergyText();
    // The saved count was read again (it could not be read at start): the working copy follows it.
    void TakeSavedEnergy();

private:
    bool isInit_ = false;
};

}  // namespace fm
