/*
 * Counts a started effect down by frame time and then returns its object to the pool.
 */
#include "ui/PooledEffect.h"

#include "data/ObjectPool.h"
#include "engine/JsonReader.h"

namespace fm {

void PooledEffect::ReadFields(JsonReader& fields) { lifeTime = fields.Float("lifeTime", lifeTime); }

void PooledEffect::Update(float dt) {
    if (!playing_) return;
    remaining_ -= dt;
    if (remaining_ > 0) return;
    // Cleared before the push, so a later Update cannot push the same object twice.
    playing_ = false;
    ObjectPool::Instance()->push(gameObject());
}

}  // namespace fm
