#include "level/LevelTypes.h"

#include "game/modes/GameModes.h"
#include "level/LevelControl.h"

namespace fm {

void RegisterLevelTypes() {
    GameModes::Register(ConfigData::GameMode::LevelMode, [] { return LevelControl::Instance(); });
}

}  // namespace fm
