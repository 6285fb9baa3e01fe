// What a window costs before the game draws anything: the same software window the game opens under a
// display without a GPU, its events read and the home menu's changed regions presented FPS times a second,
// each region only filled with a colour. `bench/window-floor.sh` measures its CPU; the home menu's own
// figure (bench/window-idle.sh) cannot go below it.
//   present_floor [FPS] [SECONDS]
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    const int fps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Floatmere", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!renderer || !surface) return 1;
    SDL_UpdateWindowSurface(window);

    // The regions of an idle home menu's frame: six balls of 85 pixels moving about 6 pixels a frame,
    // and the pulsing start button.
    std::vector<SDL_Rect> regions;
    for (int i = 0; i < 6; ++i) regions.push_back({40 + 70 * i, 80 + 140 * i, 92, 91});
    regions.push_back({130, 700, 280, 88});

    using Clock = std::chrono::steady_clock;
    const auto frame = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto end = Clock::now() + std::chrono::seconds(seconds);
    auto due = Clock::now();
    for (Uint32 n = 0; Clock::now() < end; ++n) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return 0;
        }
        for (const SDL_Rect& r : regions) SDL_FillRect(surface, &r, 0xFF000000u | (n * 2654435761u >> 8));
        SDL_RenderFlush(renderer);
        SDL_UpdateWindowSurfaceRects(window, regions.data(), static_cast<int>(regions.size()));
        due += frame;
        std::this_thread::sleep_until(due);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
