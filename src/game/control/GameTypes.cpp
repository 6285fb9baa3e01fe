/*
 * Fills the two registries that turn names in data into C++ types: one for behaviours, one for
 * configuration records. The engine's physics and presentation behaviours go in first, followed by
 * the game's own. Each entry ties a class to a string, so that string is part of the data format
 * and has to change together with the data that names it.
 */
#include "game/control/GameTypes.h"

#include "data/ConfigRecord.h"
#include "data/DontDestroy.h"
#include "data/GameDatabase.h"
#include "data/LandControl.h"
#include "engine/BehaviourRegistry.h"
#include "engine/gfx/RegisterPresentationBehaviours.h"
#include "engine/physics/RegisterPhysicsBehaviours.h"
#include "game/pond/BallRangeTigger.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameConfigData.h"
#include "game/combo/CombProgressSlider.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "game/bodies/GuideDuckBall.h"
#include "game/bodies/RewardDuck.h"
#include "game/pond/PondDemo.h"
#include "game/bodies/PropDuckBall.h"
#include "game/bodies/RingBall.h"
#include "game/bodies/RingUniveBall.h"
#include "game/bodies/RingUniveBigBall.h"
#include "game/control/SwapAnimator.h"
#include "game/pond/Wall.h"
#include "game/waves/WaveData.h"
#include "meta/StoryData.h"
#include "ui/AutoRotate.h"
#include "ui/BtnClickAudio.h"
#include "ui/EffectAnim.h"
#include "ui/EffectText.h"
#include "ui/GuideTip.h"
#include "ui/HyperlinkText.h"
#include "ui/MenuBgEffect.h"
#include "ui/ParticleAnim.h"
#include "ui/ScaleAnim.h"
#include "ui/Smoke.h"

namespace fm {

void RegisterGameTypes() {
    RegisterPhysicsBehaviours();
    RegisterPresentationBehaviours();

    // A behaviour that templates name needs a line here; defining the class alone does not make
    // its name known to the registry.
    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<GameDatabase>("GameDatabase");
    behaviours.Register<DontDestroy>("DontDestroy");
    behaviours.Register<LandControl>("LandControl");
    behaviours.Register<GameControl>("GameControl");
    behaviours.Register<ParticleAnim>("ParticleAnim");
    behaviours.Register<EffectAnim>("EffectAnim");
    behaviours.Register<EffectText>("EffectText");
    behaviours.Register<Smoke>("Smoke");
    behaviours.Register<MenuBgEffect>("MenuBgEffect");
    behaviours.Register<ScaleAnim>("ScaleAnim");
    behaviours.Register<AutoRotate>("AutoRotate");
    behaviours.Register<BtnClickAudio>("BtnClickAudio");
    behaviours.Register<HyperlinkText>("HyperlinkText");
    behaviours.Register<Wall>("Wall");
    behaviours.Register<DuckBall>("DuckBall");
    behaviours.Register<PropDuckBall>("PropDuckBall");
    behaviours.Register<RingBall>("RingBall");
    behaviours.Register<RingUniveBall>("RingUniveBall");
    behaviours.Register<RingUniveBigBall>("RingUniveBigBall");
    behaviours.Register<BallRangeTigger>("BallRangeTigger");
    behaviours.Register<SwapAnimator>("SwapAnimator");
    behaviours.Register<PondDemo>("PondDemo");
    behaviours.Register<GameCombo>("GameCombo");
    behaviours.Register<CombProgressSlider>("CombProgressSlider");
    behaviours.Register<RewardDuck>("RewardDuck");
    behaviours.Register<GuideDuckBall>("GuideDuckBall");
    behaviours.Register<GuideTip>("GuideTip");

    // Records have a registry of their own, so a record name and a behaviour name cannot collide.
    auto& records = ConfigRecordTypes::Instance();
    records.Register<GameConfigData>("GameConfigData", true);
    records.Register<StoryData>("StoryData");
    // GameConfigData::CheckLinks looks for exactly this class, so the start wave is tested against
    // the endless waves and not against LevelWaveData or LeisureWaveData.
    records.Register<WaveData>("WaveData", true);  // the endless mode's waves
    records.Register<LevelWaveData>("LevelWaveData");
    records.Register<LeisureWaveData>("LeisureWaveData");
}

}  // namespace fm
