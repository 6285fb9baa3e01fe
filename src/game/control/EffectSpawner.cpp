/*
 * Takes visual effects from the object pool, places them and sets them playing. Each public task
 * gets its object through Made and ends if there is none. Names are passed by value, so they last
 * through the wait for the pool. Once an effect has started, nothing here follows it any further.
 */
#include "game/control/EffectSpawner.h"

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "ui/DuckHop.h"
#include "ui/EffectAnim.h"
#include "ui/EffectText.h"
#include "ui/ParticleAnim.h"

namespace fm {
namespace {

// The name may be a reference here because the calling task owns the string and waits until this
// one is done.
Task<GameObject*> Made(const std::string& templateName, GameObject* container) {
    GameObject* go = co_await ObjectPool::Instance()->Pop(templateName, container);
    if (!go) Log::Error("effect \"{}\" could not be made", templateName);
    co_return go;
}

}  // namespace

Task<void> EffectSpawner::Particle(std::string templateName, Vec2 pos, GameObject* container) {
    GameObject* go = co_await Made(templateName, container);
    if (!go) co_return;
    go->SetWorldPosition(pos);
    if (auto* particle = go->GetBehaviour<ParticleAnim>()) particle->Play();
}

Task<void> EffectSpawner::AnimEffect(std::string templateName, Vec2 pos, GameObject* container) {
    GameObject* go = co_await Made(templateName, container);
    if (!go) co_return;
    go->SetWorldPosition(pos);
    if (auto* anim = go->GetBehaviour<EffectAnim>()) anim->Play();
}

Task<void> EffectSpawner::DuckHop(std::string picture, Vec2 size, Vec2 pos, GameObject* container) {
    GameObject* go = co_await Made("DuckHop", container);
    if (!go) co_return;
    // Inside this method the plain name DuckHop means the method itself, so the class needs its
    // namespace.
    auto* hop = go->GetBehaviour<fm::DuckHop>();
    if (!hop) {
        Log::Error("effect \"DuckHop\" could not be made");
        // Without the behaviour nothing would play the object, so it goes back to the pool.
        ObjectPool::Instance()->push(go);
        co_return;
    }
    hop->Play(picture, size, pos);
}

template <class V>
Task<void> EffectSpawner::Text(V value, Vec2 worldPos, std::string templateId, GameObject* container) {
    GameObject* go = co_await Made(templateId, container);
    if (!go) co_return;
    // The false is the flag that GameCombo's ShowComboText sets when a chain completes a step.
    if (auto* text = go->GetBehaviour<EffectText>()) text->Init(value, worldPos, false);
}

// The template's body is visible only in this source, so each value type used elsewhere needs its
// own instantiation here, or linking fails.
template Task<void> EffectSpawner::Text<int>(int, Vec2, std::string, GameObject*);
template Task<void> EffectSpawner::Text<float>(float, Vec2, std::string, GameObject*);

}  // namespace fm
