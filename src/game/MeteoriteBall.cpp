/*
 * Stops a meteorite and hands it to BallControl for removal.
 */
#include "game/MeteoriteBall.h"

#include "game/BallControl.h"

namespace fm {

void MeteoriteBall::Remove() {
    isRun = false;
    BallControl::Instance()->DelMeteorite(this);
}

}  // namespace fm
