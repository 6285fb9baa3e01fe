/*
 * Logs the requested step and sets the guide flag without playing any tutorial.
 */
#include "ui/GuideControl.h"

#include "data/GameData.h"
#include "engine/Log.h"

namespace fm {

void GuideControl::PlayGuide(int step) {
    Log::Info("tutorial step {} skipped: playing without the tutorial", step);
    GameData::Instance()->isGuide = true;
}

}  // namespace fm
