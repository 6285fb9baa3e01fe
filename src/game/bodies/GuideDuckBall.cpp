/*
 * Reports the rescued duck's guideIndex to the tutorial through TipOver.
 */
#include "game/bodies/GuideDuckBall.h"

#include "ui/GuideControl.h"

namespace fm {

void GuideDuckBall::TipOver() { GuideControl::Instance()->GuideOver(guideIndex); }

}  // namespace fm
