/*
 * Drops a reward duck down the pond and gives it back to the pool once it is well below the lower
 * wall. Init dresses it and leaves it standing; it falls only after StartRun.
 */
#include "game/bodies/RewardDuck.h"

#include <fmt/format.h>

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/gfx/AnimationSet.h"
#include "engine/ObjectFind.h"
#include "game/combo/GameCombo.h"
#include "game/control/GameControl.h"
#include "engine/gfx/SwapAnimator.h"
#include "game/pond/WallControl.h"

namespace fm {

void RewardDuck::ReadFields(JsonReader& fields) { moveSpeed = fields.Float("moveSpeed", moveSpeed); }

void RewardDuck::Awake() {
    if (!duckImg) duckImg = FindDescendant(gameObject(), "DuckImg");
}

void RewardDuck::Init() {
    // A pooled duck comes back with the flags of its last life, so both are reset.
    isMerge = false;
    isRun = false;
    StartTask(SetAnim(Random::Range(1, 13)));
}

Task<void> RewardDuck::SetAnim(int look) {
    // The number fills both places: look 3 gives Duck3/DuckAnim_3.
    std::string key = fmt::format("Assets/Art/Anims/Ducks/Duck{0}/DuckAnim_{0}", look);
    auto set = AnimationSet::Load(key);
    // Looked up once and kept for later lives of the same object.
    if (!duckAnim && duckImg) duckAnim = duckImg->GetBehaviour<SwapAnimator>();
    if (!duckAnim) {
        Log::Error("reward duck \"{}\": no SwapAnimator on its DuckImg; it keeps the look it has", Object().Name());
        co_return;
    }
    duckAnim->SetAnimation(set);
}

void RewardDuck::Update(float dt) {
    if (!isRun) return;
    GameObject& o = Object();
    o.localPosition.y -= dt * moveSpeed;
    o.localZ = 0;
    // With the lower wall at y = -5, the duck goes once it is below -7.
    if (o.WorldPosition().y < WallControl::Instance()->DownWallPos().y - 2) Remove();
}

void RewardDuck::Remove() {
    isRun = false;
    // The combo drops its entry before the pool can hand the object out again.
    if (GameCombo* combo = GameControl::Instance()->GetGameCombo()) combo->RemoveRewardDuck(this);
    ObjectPool::Instance()->push(gameObject());
}

}  // namespace fm
