#pragma once
// The game folder's collision and drawing layers, behaviour types (pond bodies, controllers, the
// combo), configuration record types and game modes (endless, leisure), registered once at start before the first template or
// record is read. Called from app/ with every other folder's registration.
namespace fm {

void RegisterGameTypes();

}  // namespace fm
