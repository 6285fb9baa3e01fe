#pragma once
// `--level [N]` and `--level-menu`: a level run started at once. `--level` starts the run itself (fresh
// statistics, the first initial skill, N normal levels, the smallest difficulty when N is not given);
// `--level-menu` opens the preparation menu as the mode menu would. From there the level menus lead the
// run: the reward menu between levels, the result menu at its end.
//
// With the scripted player the menus are played too: in the preparation menu an initial skill drawn
// from the seed and the difficulty of N levels (the default one without N), between levels the dearest
// offer the run's money covers, bought again and again while one is affordable, then the next level, or
// after a loss the revive; at the result menu the way home (or, headless, the program ends).
#include "engine/Task.h"

namespace fm {

class App;

struct LevelRunOptions {
    int levelCount = 0;      // 0: the smallest difficulty
    bool fromMenu = false;   // open the preparation menu instead of starting the run directly
    bool scripted = false;   // the scripted player also plays the menus
    bool quitAtEnd = false;  // quit (status 0) once the result menu shows
};

// Spawned by main; waits for the start sequence. A level count beyond the level table quits with status 2.
Task<void> RunLevelMode(App& app, LevelRunOptions options);

// The number of normal levels a run of `requested` levels plays, or 0 (logged) when the level table
// cannot hold that many; 0 asks for the smallest difficulty.
int ChooseLevelCount(int requested);

}  // namespace fm
