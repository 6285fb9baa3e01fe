/*
 * Gives pond code the loaded GameConfigData, or a static default-built one if there is none.
 */
#include "game/PondConfig.h"

#include "data/GameDatabase.h"
#include "game/GameConfigData.h"

namespace fm {

const GameConfigData& PondConfig() {
    static const GameConfigData defaults;
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    return config ? *config : defaults;
}

}  // namespace fm
