#pragma once
// `--level [N]`: a level run started at once, as the preparation menu will start one: fresh statistics,
// the first initial skill, N normal levels (the smallest difficulty when N is not given) and the boss.
// Until the level menus exist the run goes on by itself after every level, with an alert line saying
// why: the next level after a win, the same level again after a loss with a revive left (the revive is
// taken). At the run's end (or after one level when asked not to go on) the home menu shows.
#include "engine/Task.h"

namespace fm {

class App;

struct LevelRunOptions {
    int levelCount = 0;      // 0: the smallest difficulty
    bool goOn = true;        // start the next level by itself after each level ends
    int pauseFrames = 60;    // frames between a level's end and the next start
    bool quitAtEnd = false;  // quit (status 0) once the run is over
};

// Spawned by main; waits for the start sequence. A level count beyond the level table quits with status 2.
Task<void> RunLevelMode(App& app, LevelRunOptions options);

// The number of normal levels a run of `requested` levels plays, or 0 (logged) when the level table
// cannot hold that many; 0 asks for the smallest difficulty.
int ChooseLevelCount(int requested);

}  // namespace fm
