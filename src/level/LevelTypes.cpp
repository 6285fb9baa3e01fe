/*
 * Connects the level code to systems that reach it through registries and stored functions. One
 * call fills in the game mode, the healer's link to the hit points, the behaviours, the config
 * records and the story link. The lambdas here ask for LevelControl::Instance() when they are
 * called, not while they are being registered. A type has to be registered before anything is
 * created by its name, so the call belongs ahead of loading.
 */
#include "level/LevelTypes.h"

#include "data/ConfigRecord.h"
#include "engine/BehaviourRegistry.h"
#include "game/bodies/HealthEquip.h"
#include "game/control/GameControl.h"
#include "game/modes/GameModes.h"
#include "level/EnemyBoss.h"
#include "level/EnemyBossAnim.h"
#include "level/EnemyBossBody.h"
#include "level/EnemyBossTentacle.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelConfigData.h"
#include "level/LevelConfigMenu.h"
#include "level/LevelControl.h"
#include "level/LevelDressLinks.h"
#include "level/LevelGameOverMenu.h"
#include "level/LevelGuideMenu.h"
#include "level/LevelInitMenu.h"
#include "level/BossCardMenu.h"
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
#include "meta/StoryLinks.h"

namespace fm {

void RegisterLevelTypes() {
    GameModes::Register(ConfigData::GameMode::LevelMode, "LevelMode", [] { return LevelControl::Instance(); });
    // The healer in the pond reaches the run's hit points through this link.
    HealthEquip::hitPoints = {[] { return !LevelControl::Instance()->IsFullOfHp(); },
                              [](int v, Vec2 pos) {
                                  // The floating text shows v as it was passed in, whatever
                                  // UpdateHp makes of it.
                                  LevelControl::Instance()->UpdateHp(v);
                                  GameControl::Instance()->CreateUiEffectText(v, pos, "BloodReturnText");
                              }};

    // The string is the lookup key and the template argument is the type behind it. When a class
    // is renamed, the key must still match the name used by whatever asks for it.
    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<EnemyBoss>("EnemyBoss");
    behaviours.Register<EnemyBossBody>("EnemyBossBody");
    behaviours.Register<EnemyBossTentacle>("EnemyBossTentacle");
    behaviours.Register<EnemyBossAnim>("EnemyBossAnim");
    behaviours.Register<LevelOverlay>("LevelOverlay");
    behaviours.Register<LevelInitMenu>("LevelInitMenu");
    behaviours.Register<LevelRewardMenu>("LevelRewardMenu");
    behaviours.Register<LevelGameOverMenu>("LevelGameOverMenu");
    behaviours.Register<LevelGuideMenu>("LevelGuideMenu");
    behaviours.Register<LevelConfigMenu>("LevelConfigMenu");
    behaviours.Register<LevelMenu>("LevelMenu");
    behaviours.Register<LevelRuleMenu>("LevelRuleMenu");
    behaviours.Register<BossCardMenu>("BossCardMenu");
    behaviours.Register<UiLevelItem>("UiLevelItem");
    behaviours.Register<UiInitSkillItem>("UiInitSkillItem");
    behaviours.Register<UiUpgradeSkillItem>("UiUpgradeSkillItem");
    behaviours.Register<UiEquipItem>("UiEquipItem");
    behaviours.Register<UiLevelDifficultyToggle>("UiLevelDifficultyToggle");
    behaviours.Register<UiLevelConfigItem>("UiLevelConfigItem");
    behaviours.Register<UiLevelSkillConfigItem>("UiLevelSkillConfigItem");

    // The level wave record is registered with the other wave records.
    auto& records = ConfigRecordTypes::Instance();
    // The link check of LevelWaveConfigData throws when no LevelConfigData record is loaded, so
    // these two types are needed together.
    records.Register<LevelConfigData>("LevelConfigData");
    records.Register<LevelWaveConfigData>("LevelWaveConfigData");
    records.Register<InitSkillConfigData>("InitSkillConfigData");
    records.Register<UpgradeSkillConfigData>("UpgradeSkillConfigData");

    InstallLevelDressLinks();
    // This assignment replaces any function set earlier. The lambda captures nothing, so it holds
    // no object that could expire before the story code calls it.
    StoryLinks::Get().levelUnlockingStory = [](int chapter) {
        return LevelControl::Instance()->GetLevelUnlockingStory(chapter);
    };
}

}  // namespace fm
