/*
 * Plays one animation and then pushes the object to the pool. Awake must run before Play, as it
 * finds the animator and connects its end to PlayOver.
 */
#include "ui/Smoke.h"

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/gfx/Animator.h"

namespace fm {

void Smoke::ReadFields(JsonReader& fields) { startAnimName = fields.String("startAnimName", startAnimName); }

void Smoke::Awake() {
    anim = gameObject()->GetBehaviourInChildren<Animator>();
    if (!anim) {
        Log::Error("smoke \"{}\" has no animator", gameObject()->Name());
        return;
    }
    anim->playOnStart = false;
    KeepConnection(anim->onEnd.Add([this](const std::string&) { PlayOver(); }));
}

void Smoke::Play() {
    // If the animation cannot start, no end would ever come, so the object is given back at once.
    if (!anim || !anim->Play(startAnimName)) PlayOver();
}

void Smoke::PlayOver() { ObjectPool::Instance()->push(gameObject()); }

}  // namespace fm
