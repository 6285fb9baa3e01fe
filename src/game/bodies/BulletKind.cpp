/*
 * Hands the registry's removal to the bullet's own Remove.
 */
#include "game/bodies/BulletKind.h"

#include "game/bodies/BulletBase.h"

namespace fm {

void BulletKind::Remove(Behaviour& body) const { static_cast<BulletBase&>(body).Remove(); }

}  // namespace fm
