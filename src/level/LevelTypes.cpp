#include "level/LevelTypes.h"

#include "data/ConfigRecord.h"
#include "engine/BehaviourRegistry.h"
#include "game/modes/GameModes.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelConfigData.h"
#include "level/LevelConfigMenu.h"
#include "level/LevelControl.h"
#include "level/LevelGameOverMenu.h"
#include "level/LevelGuideMenu.h"
#include "level/LevelInitMenu.h"
#include "level/LevelMenu.h"
#include "level/LevelOverlay.h"
#include "level/LevelRewardMenu.h"
#include "level/UiEquipItem.h"
#include "level/UiInitSkillItem.h"
#include "level/UiLevelConfigRows.h"
#include "level/UiLevelDifficultyToggle.h"
#include "level/UiUpgradeSkillItem.h"
#include "level/LevelWaveConfigData.h"
#include "level/UpgradeSkillConfigData.h"

namespace fm {

void RegisterLevelTypes() {
    GameModes::Register(ConfigData::GameMode::LevelMode, [] { return LevelControl::Instance(); });

    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<LevelOverlay>("LevelOverlay");
    behaviours.Register<LevelInitMenu>("LevelInitMenu");
    behaviours.Register<LevelRewardMenu>("LevelRewardMenu");
    behaviours.Register<LevelGameOverMenu>("LevelGameOverMenu");
    behaviours.Register<LevelGuideMenu>("LevelGuideMenu");
    behaviours.Register<LevelConfigMenu>("LevelConfigMenu");
    behaviours.Register<LevelMenu>("LevelMenu");
    behaviours.Register<LevelRuleMenu>("LevelRuleMenu");
    behaviours.Register<UiLevelItem>("UiLevelItem");
    behaviours.Register<UiInitSkillItem>("UiInitSkillItem");
    behaviours.Register<UiUpgradeSkillItem>("UiUpgradeSkillItem");
    behaviours.Register<UiEquipItem>("UiEquipItem");
    behaviours.Register<UiLevelDifficultyToggle>("UiLevelDifficultyToggle");
    behaviours.Register<UiLevelConfigItem>("UiLevelConfigItem");
    behaviours.Register<UiLevelSkillConfigItem>("UiLevelSkillConfigItem");

    // The level wave record is registered with the other wave records.
    auto& records = ConfigRecordTypes::Instance();
    records.Register<LevelConfigData>("LevelConfigData");
    records.Register<LevelWaveConfigData>("LevelWaveConfigData");
    records.Register<InitSkillConfigData>("InitSkillConfigData");
    records.Register<UpgradeSkillConfigData>("UpgradeSkillConfigData");
}

}  // namespace fm
