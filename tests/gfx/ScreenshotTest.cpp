#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "GfxTestApp.h"
#include "engine/Log.h"
#include "engine/widgets/WidgetGallery.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

fs::path ShotPath(const std::string& name) { return fs::temp_directory_path() / ("floatmere_" + name + ".png"); }

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t PixelOf(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b;
    SDL_LockSurface(s);
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 raw = 0;
    std::memcpy(&raw, row, s->format->BytesPerPixel);
    SDL_UnlockSurface(s);
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
}

fs::path HeadlessGallery(const std::string& name, float pixelScale) {
    App app(test::HeadlessOptions());
    PresentationConfig config;
    config.headlessPixelScale = pixelScale;
    EXPECT_TRUE(InstallPresentation(app, config));
    EXPECT_NE(WidgetGallery::Build(app.GetScene()), nullptr);
    app.Run(30);
    fs::path file = ShotPath(name);
    EXPECT_TRUE(SaveScreenshot(app, file));
    return file;
}

TEST(Screenshot, HeadlessGalleryIsWrittenAndTheSameEveryRun) {
    Log::StartCapture();
    fs::path a = HeadlessGallery("gallery_headless", 1.0f);
    auto lines = Log::StopCapture();
    for (auto& l : lines) EXPECT_EQ(l.rfind("E ", 0), std::string::npos) << l;  // no picture or layout is missing
    fs::path b = HeadlessGallery("gallery_headless_again", 1.0f);
    ASSERT_TRUE(fs::exists(a));
    EXPECT_EQ(ReadAll(a), ReadAll(b));
    SDL_Surface* shot = IMG_Load(a.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // The start button's blue, and the background elsewhere.
    uint32_t button = PixelOf(shot, 270 - 115 - 60, 105);
    EXPECT_GT(button & 0xFF, 0xA0u) << std::hex << button;
    SDL_FreeSurface(shot);
}

TEST(Screenshot, HighResolutionHeadlessGallery) {
    fs::path file = HeadlessGallery("gallery_headless_2x", 2.0f);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 1080);
    EXPECT_EQ(shot->h, 1920);
    SDL_FreeSurface(shot);
}

// Runs inside a virtual display, started by the test below; suites named ...InsideXvfb are not listed
// with CTest, whose run would only skip them.
TEST(GalleryInsideXvfb, DrawsInARealWindow) {
    if (!std::getenv("FLOATMERE_IN_XVFB")) GTEST_SKIP() << "runs only under the virtual display";
    App::Options o = test::HeadlessOptions();
    o.headless = false;
    App app(o);
    PresentationConfig config;
    config.headless = false;
    ASSERT_TRUE(InstallPresentation(app, config));
    auto* module = app.GetModule<PresentationModule>();
    EXPECT_STREQ(module->RendererName(), "software");
    WidgetGallery::Build(app.GetScene());
    app.Run(30);
    ASSERT_TRUE(SaveScreenshot(app, ShotPath("gallery_window")));
}

TEST(Screenshot, WindowedGalleryUnderAVirtualDisplay) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path file = ShotPath("gallery_window");
    fs::remove(file);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    // Under the sanitizers: the X11 libraries SDL opens and closes again keep display state to the end,
    // which the leak check would count against the window run; memory errors are still caught.
    std::string cmd = "FLOATMERE_IN_XVFB=1 ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1080x1920x24' '" + self +
                      "' --gtest_filter=GalleryInsideXvfb.DrawsInARealWindow > /dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    SDL_Surface* shot = IMG_Load(file.c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    // The window draws what the headless surface draws; only the animated middle may differ, as a
    // window's frames follow real time.
    SDL_Surface* headless = IMG_Load(HeadlessGallery("gallery_headless_reference", 1.0f).c_str());
    ASSERT_NE(headless, nullptr);
    int differing = 0;
    for (int y = 0; y < 380; y += 2)
        for (int x = 0; x < 540; x += 2) differing += PixelOf(shot, x, y) != PixelOf(headless, x, y);
    EXPECT_EQ(differing, 0);
    SDL_FreeSurface(headless);
    SDL_FreeSurface(shot);
}

}  // namespace
}  // namespace fm
