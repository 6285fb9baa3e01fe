#pragma once
// The level folder's types: the level mode's controller as the game mode of level games (and, as they
// come, its behaviours and records). Registered once at start from app/ with every other folder's
// registration.
namespace fm {

void RegisterLevelTypes();

}  // namespace fm
