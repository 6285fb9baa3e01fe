#include <gtest/gtest.h>

#include <fstream>

#include "GfxTestApp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/SpriteRenderer.h"

namespace fm {
namespace {

TEST(Art, AnSvgServesAKeyThatNamesAPng) {
    test::GfxTestApp t;
    auto& textures = t.module->GetGraphics().Textures();
    const Texture* svg = textures.Get("Assets/Art/ui/test_picture.png", 1.0f);
    ASSERT_NE(svg, nullptr);
    EXPECT_EQ(svg->naturalWidth, 200);
    // Rasterised at the pixel scale, not stretched afterwards.
    const Texture* big = textures.Get("Assets/Art/ui/test_picture.png", 2.0f);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width, 400);
    EXPECT_EQ(big->naturalWidth, 200);
}

TEST(Art, MissingOrUnsafeKeysAreLoggedOnceAndDrawNothing) {
    for (const char* key : {"Assets/Art/Images/Ducks/noSuchDuck_3.png", "Assets/../CMakeLists.txt", "/etc/passwd"}) {
        test::GfxTestApp t;
        auto* s = t.scene().CreateObject("s")->AddBehaviour<SpriteRenderer>();
        s->SetPicture(key);
        Log::StartCapture();
        uint32_t background = t.PixelAt(270, 480);
        t.Frame(3);
        auto lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u) << key;
        EXPECT_NE(lines[0].find(key), std::string::npos) << lines[0];
        s->SetPicture("");
        EXPECT_EQ(t.PixelAt(270, 480), background);  // nothing was drawn for the missing picture
    }
}

TEST(Art, AnInvalidSvgIsLoggedAndTheGameGoesOn) {
    auto dir = std::filesystem::temp_directory_path() / "floatmere_gfx_art";
    std::filesystem::create_directories(dir / "art");
    { std::ofstream(dir / "art" / "broken.svg") << "<svg this is not xml"; }
    App::Options o = test::HeadlessOptions();
    o.assetsDir = dir;
    App app(o);
    PresentationConfig config;
    InstallPresentation(app, config);
    auto* s = app.GetScene().CreateObject("s")->AddBehaviour<SpriteRenderer>();
    s->SetPicture("Assets/Art/broken.svg");
    Log::StartCapture();
    app.RunFrame(1 / 60.0f);
    app.RunFrame(1 / 60.0f);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Assets/Art/broken.svg"), std::string::npos);
}

TEST(Art, TheWholeArtFolderRasterises) {
    test::GfxTestApp t;
    Log::StartCapture();
    int count = t.module->GetGraphics().Textures().PreloadAll(0.5f);
    auto lines = Log::StopCapture();
    EXPECT_GE(count, 10);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace fm
