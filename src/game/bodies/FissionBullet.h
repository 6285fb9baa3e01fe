#pragma once
// The splitter's bullet: splits the first running duck above level 1 it meets.
#include "game/bodies/BulletBase.h"

namespace fm {

class FissionBullet : public BulletBase {
protected:
    bool OnCheckTarget(GameObject& object) override;
    void OnShootTarget(GameObject& object) override;
};

}  // namespace fm
