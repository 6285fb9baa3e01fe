#pragma once
// An App whose frames pump the HTTP client's completions, and the waiting that goes with real sockets.
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "engine/App.h"
#include "engine/http/HttpClient.h"

namespace fm::test {

// Runs frames (real time passes between them) until `done` or the wall-clock limit.
inline bool PumpUntil(App& app, const std::function<bool()>& done, double seconds = 10.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        app.RunFrame(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

template <class T>
HttpResult<T> Wait(App& app, const HttpCall<T>& call, double seconds = 10.0) {
    PumpUntil(app, [&] { return call.result.Ready(); }, seconds);
    if (!call.result.Ready()) return HttpError{HttpError::Kind::Transport, 0, "test gave up waiting", {}};
    return call.result.Value();
}

// A PNG of the given size, as bytes.
inline std::string PngBytes(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 190, 40, 255));
    auto path = std::filesystem::temp_directory_path() / ("floatmere-png-" + std::to_string(width) + "x" +
                                                          std::to_string(height) + ".png");
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(path);
    return bytes.str();
}

}  // namespace fm::test
