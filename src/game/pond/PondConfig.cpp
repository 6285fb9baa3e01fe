/*
 * Looks the record up on each call, so the defaults give way once the database has one.
 */
#include "game/pond/PondConfig.h"

#include "data/GameDatabase.h"
#include "game/control/GameConfigData.h"

namespace fm {

const GameConfigData& PondConfig() {
    static const GameConfigData defaults;
    const GameConfigData* config = GameDatabase::Instance()->GetData<GameConfigData>();
    return config ? *config : defaults;
}

}  // namespace fm
