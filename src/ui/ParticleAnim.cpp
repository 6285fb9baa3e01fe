#include "ui/ParticleAnim.h"

#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/ParticleEmitter.h"

namespace fm {

void ParticleAnim::Awake() {
    particle = gameObject()->GetBehaviourInChildren<ParticleEmitter>();
    if (!particle) {
        Log::Error("effect \"{}\" has no particle emitter", gameObject()->Name());
        return;
    }
    particle->playOnStart = false;
    KeepConnection(particle->onStopped.Add([this] { PlayOver(); }));
}

void ParticleAnim::Play() {
    if (!particle) {
        PlayOver();
        return;
    }
    // A new seed per play, so two puffs side by side do not look stamped, while runs stay repeatable.
    particle->seed += ++plays_ * 7919u;
    particle->Play();
}

void ParticleAnim::PlayOver() { ObjectPool::Instance()->push(gameObject()); }

}  // namespace fm
