#include "game/GameTypes.h"

#include "data/ConfigRecord.h"
#include "data/DontDestroy.h"
#include "data/GameDatabase.h"
#include "data/LandControl.h"
#include "engine/BehaviourRegistry.h"
#include "engine/gfx/RegisterPresentationBehaviours.h"
#include "engine/physics/RegisterPhysicsBehaviours.h"
#include "game/BallRangeTigger.h"
#include "game/DuckBall.h"
#include "game/GameConfigData.h"
#include "game/CombProgressSlider.h"
#include "game/GameCombo.h"
#include "game/GameControl.h"
#include "game/GuideDuckBall.h"
#include "game/RewardDuck.h"
#include "game/PondDemo.h"
#include "game/PropDuckBall.h"
#include "game/RingBall.h"
#include "game/RingUniveBall.h"
#include "game/RingUniveBigBall.h"
#include "game/SwapAnimator.h"
#include "game/Wall.h"
#include "game/WaveData.h"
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

    auto& records = ConfigRecordTypes::Instance();
    records.Register<GameConfigData>("GameConfigData");
    records.Register<StoryData>("StoryData");
    records.Register<WaveData>("WaveData");
    records.Register<LevelWaveData>("LevelWaveData");
    records.Register<LeisureWaveData>("LeisureWaveData");
}

}  // namespace fm
