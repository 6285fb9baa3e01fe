#pragma once
// The program's version as replays record it: the release and the build's source revision, so a replay
// made by different code is refused instead of playing another game.
#include <string>

namespace fm {

std::string ReplayVersion();

}  // namespace fm
