#pragma once
// The browser's frame loop: the page calls App::RunPass once per animation frame (requestAnimationFrame),
// which paces the frames; the game still steps by its fixed 1/60 s. Built for the browser only
// (BrowserFrameLoop.cpp); the desktop build never calls it.
#include <cstdint>
#include <functional>

namespace fm {

class App;

// Hands the loop to the browser and does not return to the caller: the caller's stack, with every local
// on it, is kept as it is while the page runs. When the loop ends (Quit, or `maxFrames` run) the page is
// told through Module.onGameStopped(status), if the page set one.
void RunInBrowser(App& app, uint64_t maxFrames);

// What main does after the loop on the desktop, run where the page's game ends instead: with "exit" when
// the loop ends, with "page closed" when the page is left for good (the page calls
// Module._floatmere_page_closed). Run once.
void OnBrowserGameEnd(std::function<void(const char* how)> end);

}  // namespace fm
