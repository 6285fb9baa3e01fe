/*
 * Reads the bounce factors, passing the current value as the fallback.
 */
#include "game/pond/Wall.h"

#include "engine/JsonReader.h"

namespace fm {

void Wall::ReadFields(JsonReader& fields) { rebound = fields.Vector2("rebound", rebound); }

}  // namespace fm
