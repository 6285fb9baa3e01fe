#include "game/GameTypes.h"

#include "data/ConfigRecord.h"
#include "data/DontDestroy.h"
#include "data/GameDatabase.h"
#include "data/LandControl.h"
#include "engine/BehaviourRegistry.h"
#include "engine/gfx/RegisterPresentationBehaviours.h"
#include "engine/physics/RegisterPhysicsBehaviours.h"
#include "game/GameConfigData.h"
#include "game/GameControl.h"
#include "game/WaveData.h"
#include "meta/StoryData.h"
#include "ui/EffectAnim.h"
#include "ui/EffectText.h"
#include "ui/ParticleAnim.h"

namespace fm {

void RegisterGameTypes() {
    RegisterPhysicsBehaviours();
    RegisterPresentationBehaviours();

    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<GameDatabase>("GameDatabase");
    behaviours.Register<DontDestroy>("DontDestroy");
    behaviours.Register<LandControl>("LandControl");
    behaviours.Register<GameControl>("GameControl");
    behaviours.Register<ParticleAnim>("ParticleAnim");
    behaviours.Register<EffectAnim>("EffectAnim");
    behaviours.Register<EffectText>("EffectText");

    auto& records = ConfigRecordTypes::Instance();
    records.Register<GameConfigData>("GameConfigData");
    records.Register<StoryData>("StoryData");
    records.Register<WaveData>("WaveData");
    records.Register<LevelWaveData>("LevelWaveData");
    records.Register<LeisureWaveData>("LeisureWaveData");
}

}  // namespace fm
