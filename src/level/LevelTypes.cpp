#include "level/LevelTypes.h"

#include "data/ConfigRecord.h"
#include "engine/BehaviourRegistry.h"
#include "game/modes/GameModes.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelConfigData.h"
#include "level/LevelControl.h"
#include "level/LevelDressLinks.h"
#include "level/LevelOverlay.h"
#include "level/LevelWaveConfigData.h"
#include "level/UpgradeSkillConfigData.h"

namespace fm {

void RegisterLevelTypes() {
    GameModes::Register(ConfigData::GameMode::LevelMode, [] { return LevelControl::Instance(); });

    BehaviourRegistry::Instance().Register<LevelOverlay>("LevelOverlay");

    // The level wave record is registered with the other wave records.
    auto& records = ConfigRecordTypes::Instance();
    records.Register<LevelConfigData>("LevelConfigData");
    records.Register<LevelWaveConfigData>("LevelWaveConfigData");
    records.Register<InitSkillConfigData>("InitSkillConfigData");
    records.Register<UpgradeSkillConfigData>("UpgradeSkillConfigData");

    InstallLevelDressLinks();
}

}  // namespace fm
