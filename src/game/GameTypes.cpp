#include "game/GameTypes.h"

#include "data/ConfigRecord.h"
#include "data/GameDatabase.h"
#include "data/PlayerDataLinks.h"
#include "engine/BehaviourRegistry.h"
#include "game/bodies/BombBall.h"
#include "game/bodies/BombKind.h"
#include "game/bodies/BulletBase.h"
#include "game/bodies/BulletKind.h"
#include "game/bodies/DuckBall.h"
#include "game/bodies/DuckKind.h"
#include "game/bodies/DuckDress.h"
#include "game/bodies/RingDress.h"
#include "game/dress/DressData.h"
#include "game/bodies/MeteoriteBall.h"
#include "game/bodies/MeteoriteKind.h"
#include "game/bodies/DuckLifeRing.h"
#include "game/bodies/EquipBall.h"
#include "game/bodies/EquipConfigData.h"
#include "game/bodies/EquipKind.h"
#include "game/bodies/FishingNetEquip.h"
#include "game/bodies/FissionBullet.h"
#include "game/bodies/FissionEquip.h"
#include "game/bodies/FreezeEquip.h"
#include "game/bodies/HealthEquip.h"
#include "game/bodies/ShootBullet.h"
#include "game/bodies/ShootEquip.h"
#include "game/bodies/ShootRingBullet.h"
#include "game/bodies/ShootRingEquip.h"
#include "game/bodies/GuideDuckBall.h"
#include "game/bodies/PropDuckBall.h"
#include "game/bodies/RewardDuck.h"
#include "game/bodies/RingBall.h"
#include "game/bodies/RingKind.h"
#include "game/bodies/RingUniveBall.h"
#include "game/bodies/RingUniveBigBall.h"
#include "game/combo/CombProgressSlider.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameConfigData.h"
#include "game/control/GameControl.h"
#include "game/guide/GuideTip.h"
#include "game/modes/EndlessMode.h"
#include "game/modes/GameModes.h"
#include "game/modes/LeisureControl.h"
#include "game/pond/BallRangeTigger.h"
#include "game/pond/BodyKinds.h"
#include "game/pond/BossRangeTigger.h"
#include "game/pond/Wall.h"
#include "game/waves/WaveData.h"
#include "ui/MenuPauseLinks.h"

namespace fm {

void RegisterGameTypes() {
    ConfigData::InstallLayers();

    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<GameControl>("GameControl");
    behaviours.Register<Wall>("Wall");
    // The kinds of pond body, in the order the registry walks them (clearing, the combo reward, the state).
    BodyKinds::Register<DuckBall, DuckKind>("DuckBall");
    BodyKinds::Register<RingBall, RingKind>("RingBall");
    BodyKinds::Register<BombBall, BombKind>("BombBall");
    BodyKinds::Register<MeteoriteBall, MeteoriteKind>("MeteoriteBall");
    BodyKinds::Register<EquipBall, EquipKind>("");
    BodyKinds::Register<BulletBase, BulletKind>("");
    behaviours.Register<DuckLifeRing>("DuckLifeRing");
    behaviours.Register<PropDuckBall>("PropDuckBall");
    behaviours.Register<RingUniveBall>("RingUniveBall");
    behaviours.Register<RingUniveBigBall>("RingUniveBigBall");
    behaviours.Register<BallRangeTigger>("BallRangeTigger");
    behaviours.Register<BossRangeTigger>("BossRangeTigger");
    behaviours.Register<GameCombo>("GameCombo");
    behaviours.Register<CombProgressSlider>("CombProgressSlider");
    behaviours.Register<RewardDuck>("RewardDuck");
    behaviours.Register<GuideDuckBall>("GuideDuckBall");
    behaviours.Register<GuideTip>("GuideTip");
    behaviours.Register<ShootEquip>("ShootEquip");
    behaviours.Register<ShootRingEquip>("ShootRingEquip");
    behaviours.Register<FissionEquip>("FissionEquip");
    behaviours.Register<FreezeEquip>("FreezeEquip");
    behaviours.Register<HealthEquip>("HealthEquip");
    behaviours.Register<FishingNetEquip>("FishingNetEquip");
    behaviours.Register<ShootBullet>("ShootBullet");
    behaviours.Register<ShootRingBullet>("ShootRingBullet");
    behaviours.Register<FissionBullet>("FissionBullet");
    behaviours.Register<DuckDress>("DuckDress");
    behaviours.Register<RingDress>("RingDress");

    auto& records = ConfigRecordTypes::Instance();
    records.Register<GameConfigData>("GameConfigData", true);
    records.Register<WaveData>("WaveData", true);  // the endless mode's waves
    records.Register<LevelWaveData>("LevelWaveData");
    records.Register<LeisureWaveData>("LeisureWaveData");
    records.Register<EquipConfigData>("EquipConfigData");
    records.Register<DuckDressData>("DuckDressData");
    records.Register<RingDressData>("RingDressData");

    GameModes::Register(ConfigData::GameMode::EndlessMode, "EndlessMode", [] { return &EndlessMode::Shared(); });
    GameModes::Register(ConfigData::GameMode::LeisureMode, "LeisureMode", [] { return LeisureControl::Instance(); });

    PlayerDataLinks::Get().tuning = [] {
        PlayerTuning tuning;
        if (const auto* config = GameDatabase::Instance()->GetData<GameConfigData>()) {
            tuning.initEnergy = config->initEnergy;
            tuning.maxEnergy = config->maxEnergy;
            tuning.updateEnergyTimeSeconds = config->updateEnergyTimeSeconds;
            tuning.initFishCount = config->initFishCount;
            tuning.updateRankingTimeSeconds = config->updateRankingTimeSeconds;
        }
        return tuning;
    };

    MenuPauseLinks& pause = MenuPauseLinks::Get();
    pause.pauseGame = [] {
        GameControl* game = GameControl::Instance();
        if (game->IsRun()) game->GameStop();
    };
    pause.resumeGame = [] {
        GameControl* game = GameControl::Instance();
        if (!game->IsOver()) game->GameStart();
    };
}

}  // namespace fm
