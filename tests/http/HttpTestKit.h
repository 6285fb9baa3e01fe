#pragma once
// An App whose frames pump the HTTP client's completions, and the waiting that goes with real sockets.
#include <SDL_image.h>

#include <chrono>
#include <functional>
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

// A PNG of the given size, as bytes. Encoded in memory: tests running side by side would share a file
// of the same name.
inline std::string PngBytes(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 240, 190, 40, 255));
    std::string bytes(static_cast<size_t>(width) * height * 4 + 4096, '\0');  // more than any encoding of it
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    bool saved = IMG_SavePNG_RW(s, out, 0) == 0;
    bytes.resize(saved ? static_cast<size_t>(SDL_RWtell(out)) : 0);
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return bytes;
}

}  // namespace fm::test
