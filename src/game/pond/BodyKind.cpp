#include "game/pond/BodyKind.h"

#include "engine/Log.h"

namespace fm {

// A kind that does not say how it comes into the pond cannot be asked to.
Task<void> BodyKind::Enter(std::string id) const {
    Log::Error("bodies of kind {} are not brought into the pond by the game (template \"{}\")", Name(), id);
    co_return;
}

Task<void> BodyKind::SpawnAt(std::string id, Vec2) const {
    Log::Error("bodies of kind {} cannot be placed at a point (template \"{}\")", Name(), id);
    co_return;
}

}  // namespace fm
