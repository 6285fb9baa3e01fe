#pragma once
// The program after its command line was read: the game, a replay, the control protocol, ... Hooks let a
// caller watch the run (the replay verifier reads the end).
#include <functional>

#include "app/CommandLine.h"

namespace fm {

class App;

struct ProgramHooks {
    std::function<void(App&)> beforeRun;               // the App set up, before its first frame
    std::function<void(App&, int status)> afterRun;    // after the last frame (and a replay's verdict)
};

// The exit status.
int RunProgram(CommandLine& cmd, const ProgramHooks& hooks = {});

}  // namespace fm
