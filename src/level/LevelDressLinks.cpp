/*
 * Fills the shared dress-effect links with lambdas that look up the level controller on each call,
 * so none of them keeps a pointer to it.
 */
#include "level/LevelDressLinks.h"

#include "game/dress/DressEffectLinks.h"
#include "level/LevelConfig.h"
#include "level/LevelControl.h"

namespace fm {

void InstallLevelDressLinks() {
    auto& links = DressEffectLinks::Get();
    links.ringRescueCount = [] { return LevelControl::Instance()->RingMergeDuckCount(); };
    links.addRingRescue = [] { LevelControl::Instance()->RingMergeDuck(); };
    links.armor = [] {
        // Before the first run start there are no statistics, and armor then reads as 0.
        LevelConfig* config = LevelControl::Instance()->Config();
        return config ? config->Armor() : 0;
    };
    links.updateArmor = [](int value) { LevelControl::Instance()->UpdateArmor(value); };
    links.showScoreText = [](int value, Vec2 pos) { LevelControl::Instance()->ShowScoreText(value, pos); };
}

}  // namespace fm
