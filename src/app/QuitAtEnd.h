#pragma once
// --quit-at-end: the endless or leisure game started at once ends the program when it is over (its
// game-over menu has shown, and the leisure menu's fish draw is made), after one line that says how long
// it was played: "game played S s". The balance report plays its games this way.
#include "engine/Task.h"

namespace fm {

class App;

Task<void> QuitAtEndOfGame(App& app);

}  // namespace fm
