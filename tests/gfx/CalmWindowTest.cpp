// A window in which only decoration moves draws at half rate, and goes back to the full rate at once when
// the window gets an event or the game moves.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "GfxTestApp.h"

namespace fm {
namespace {

// Plays window frames for the given real time.
void PlayFor(App& app, PresentationModule& module, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        module.WaitForNextFrame();
        app.RunFrame(1.0f / 60.0f);
    }
}

// Runs inside a virtual display, started by the test below (suites named ...InsideXvfb are not listed with
// CTest).
TEST(CalmWindowInsideXvfb, HalfRateOnlyWhileNothingButDecorationMoves) {
    if (!std::getenv("FLOATMERE_IN_XVFB")) GTEST_SKIP() << "runs only under the virtual display";
    App::Options o = test::HeadlessOptions();
    o.headless = false;
    App app(o);
    PresentationConfig config;
    config.headless = false;
    ASSERT_TRUE(InstallPresentation(app, config));
    auto& module = *app.GetModule<PresentationModule>();
    bool gameMoves = false;
    module.SetCalmWhen([&gameMoves] { return !gameMoves; });

    PlayFor(app, module, 1.3);  // the window's own events at its opening, then a second of nothing
    EXPECT_TRUE(module.Calm());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&key);
    PlayFor(app, module, 0.1);
    EXPECT_FALSE(module.Calm()) << "an event brings the full rate back";
    PlayFor(app, module, 1.2);
    EXPECT_TRUE(module.Calm());
    gameMoves = true;
    PlayFor(app, module, 0.1);
    EXPECT_FALSE(module.Calm()) << "the game moves";
    PlayFor(app, module, 1.2);
    EXPECT_FALSE(module.Calm()) << "and keeps moving";
}

TEST(CalmWindow, HalfRateOnlyWhileNothingButDecorationMovesUnderAVirtualDisplay) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // The leak check is off for the same reason as for the windowed gallery: X11 keeps display state.
    std::string cmd = "FLOATMERE_IN_XVFB=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1080x1920x24' '" + self +
                      "' --gtest_filter=CalmWindowInsideXvfb.* > /dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}

}  // namespace
}  // namespace fm
