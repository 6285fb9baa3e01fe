#pragma once
// --quit-at-end: the endless or leisure game started at once ends the program when it is over (its
// game-over menu has shown, and the leisure menu's fish draw is made), after one line that says how long
// it was played: "game played S s". A game still running on the last of `frameLimit` frames (0: none)
// says "game cut off at S s: score P" instead. The balance report plays its games this way.
#include <cstdint>

#include "engine/Task.h"

namespace fm {

class App;

Task<void> QuitAtEndOfGame(App& app, uint64_t frameLimit);

}  // namespace fm
