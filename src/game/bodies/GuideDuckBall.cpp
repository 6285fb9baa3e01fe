/*
 * Reports a rescued tutorial duck's step, guideIndex, to GuideControl.
 */
#include "game/bodies/GuideDuckBall.h"

#include "game/guide/GuideControl.h"

namespace fm {

void GuideDuckBall::TipOver() { GuideControl::Instance()->GuideOver(guideIndex); }

}  // namespace fm
