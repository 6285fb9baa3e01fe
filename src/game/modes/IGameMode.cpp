/*
 * Defines the default duck score where DuckBall is a complete type.
 */
#include "game/modes/IGameMode.h"

#include "game/bodies/DuckBall.h"

namespace fm {

// `duck` must not be null.
int IGameMode::GetDuckScore(DuckBall* duck) { return duck->Level(); }

}  // namespace fm
