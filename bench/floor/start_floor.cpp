// The floor under a windowed start: a program that loads only SDL, opens the game's kind of window (the
// same size, flags and software renderer, under a display without a GPU) and presents one frame, then
// prints the wall clock in nanoseconds since the epoch and waits to be ended. `bench/window-start.sh`
// measures the game's launch to "start sequence finished" beside this one's launch to that print.
//   start_floor
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

int main() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Floatmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 40, 120, 160, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("presented %lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    std::fflush(stdout);
    // Kept open like the game's window until the benchmark ends it.
    for (;;) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}
