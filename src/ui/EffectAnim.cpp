#include "ui/EffectAnim.h"

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/gfx/Animator.h"

namespace fm {

void EffectAnim::ReadFields(JsonReader& fields) { animName = fields.String("animName", animName); }

void EffectAnim::Awake() {
    anim = gameObject()->GetBehaviourInChildren<Animator>();
    if (!anim) {
        Log::Error("effect \"{}\" has no animator", gameObject()->Name());
        return;
    }
    anim->playOnStart = false;
    KeepConnection(anim->onEnd.Add([this](const std::string&) { AnimOver(); }));
}

void EffectAnim::Play() {
    // An effect that cannot animate still goes back, so the pool does not leak objects.
    if (!anim || !anim->Play(animName)) AnimOver();
}

void EffectAnim::AnimOver() { ObjectPool::Instance()->push(gameObject()); }

}  // namespace fm
