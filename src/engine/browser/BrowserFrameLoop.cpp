#include "engine/browser/BrowserFrameLoop.h"

#include <emscripten.h>

#include "engine/App.h"
#include "engine/Log.h"

namespace fm {
namespace {

struct Loop {
    App* app = nullptr;
    uint64_t maxFrames = 0;
};
Loop loop;

void Pass(void*) {
    if (loop.app->RunPass(loop.maxFrames)) return;
    emscripten_cancel_main_loop();
    const int status = loop.app->ExitStatus();
    Log::Info("Floatmere stopped after {} frames (status {})", loop.app->FrameCount(), status);
    EM_ASM({ if (Module.onGameStopped) Module.onGameStopped($0); }, status);
}

}  // namespace

void RunInBrowser(App& app, uint64_t maxFrames) {
    loop = {&app, maxFrames};
    // 0 frames a second: one pass per animation frame. `true`: the call unwinds to the browser here.
    emscripten_set_main_loop_arg(Pass, nullptr, 0, true);
}

}  // namespace fm
