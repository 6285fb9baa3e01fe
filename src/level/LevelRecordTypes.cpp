/*
 * Enters four configuration record types in the shared ConfigRecordTypes registry, each under a
 * string equal to its class name, so renaming a class here does not change its registered name.
 */
#include "level/LevelRecordTypes.h"

#include "data/ConfigRecord.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelConfigData.h"
#include "level/LevelWaveConfigData.h"
#include "level/UpgradeSkillConfigData.h"

namespace fm {

void RegisterLevelRecordTypes() {
    auto& records = ConfigRecordTypes::Instance();
    records.Register<LevelConfigData>("LevelConfigData");
    records.Register<LevelWaveConfigData>("LevelWaveConfigData");
    records.Register<InitSkillConfigData>("InitSkillConfigData");
    records.Register<UpgradeSkillConfigData>("UpgradeSkillConfigData");
}

}  // namespace fm
