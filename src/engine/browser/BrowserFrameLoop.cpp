/*
 * Runs the app one pass per browser callback until RunPass returns false, then runs the end
 * handler and reports the status. The callbacks share their state through the static `loop`.
 * OnBrowserGameEnd must be called before RunInBrowser, which does not return.
 */
#include "engine/browser/BrowserFrameLoop.h"

#include <emscripten.h>

#include "engine/App.h"
#include "engine/Log.h"

namespace fm {
namespace {

struct Loop {
    App* app = nullptr;
    uint64_t maxFrames = 0;
    std::function<void(const char*)> end;
};
Loop loop;

void EndGame(const char* how) {
    // Emptied before the call, so a page closed after "exit" finds no handler and does nothing.
    auto end = std::move(loop.end);
    loop.end = nullptr;
    if (end) end(how);
}

void Pass(void*) {
    if (loop.app->RunPass(loop.maxFrames)) return;
    emscripten_cancel_main_loop();
    EndGame("exit");
    const int status = loop.app->ExitStatus();
    Log::Info("Floatmere stopped after {} frames (status {})", loop.app->FrameCount(), status);
    EM_ASM({ if (Module.onGameStopped) Module.onGameStopped($0); }, status);
}

}  // namespace

void RunInBrowser(App& app, uint64_t maxFrames) {
    loop.app = &app;
    loop.maxFrames = maxFrames;
    // 0 frames a second: one pass per animation frame. `true`: the call unwinds to the browser here.
    emscripten_set_main_loop_arg(Pass, nullptr, 0, true);
}

void OnBrowserGameEnd(std::function<void(const char* how)> end) { loop.end = std::move(end); }

}  // namespace fm

extern "C" EMSCRIPTEN_KEEPALIVE void floatmere_page_closed() { fm::EndGame("page closed"); }
