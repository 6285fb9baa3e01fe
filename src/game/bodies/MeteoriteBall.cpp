#include "game/bodies/MeteoriteBall.h"

#include "game/pond/BallControl.h"

namespace fm {

void MeteoriteBall::Remove() {
    isRun = false;
    BallControl::Instance()->DelMeteorite(this);
}

}  // namespace fm
