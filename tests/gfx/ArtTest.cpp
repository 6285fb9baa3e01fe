/*
 * Checks how picture keys turn into textures and what is drawn when a key cannot be served. Some
 * tests ask the texture cache directly; others draw frames and read back pixels around the screen
 * centre at (270, 480). A failed picture must leave one log line, however many frames are drawn,
 * and show a placeholder in its place.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "GfxTestApp.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"

namespace fm {
namespace {

TEST(Art, AnSvgServesAKeyThatNamesAPng) {
    test::GfxTestApp t;
    auto& textures = t.module->GetGraphics().Textures();
    const Texture* svg = textures.Get("Assets/Art/ui/test_picture.png", 1.0f);
    ASSERT_NE(svg, nullptr);
    // The natural width stays 200 at either scale, while the pixel width follows the scale: 200 *
    // 2.0 = 400.
    EXPECT_EQ(svg->naturalWidth, 200);
    // Rasterised at the pixel scale, not stretched afterwards.
    const Texture* big = textures.Get("Assets/Art/ui/test_picture.png", 2.0f);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->width, 400);
    EXPECT_EQ(big->naturalWidth, 200);
}

// The checker has two colours, and either passes, so the tests do not depend on which square
// covers a pixel.
bool IsPlaceholderColour(uint32_t rgb) { return rgb == 0xFF00FF || rgb == 0x808080; }

TEST(Art, MissingOrUnsafeKeysAreLoggedOnceAndShowAPlaceholder) {
    // A file that does not exist, a path that climbs out of the folder and an absolute path must
    // all end the same way. Each key gets a new app, so nothing remembered from the one before can
    // hide a log line.
    for (const char* key : {"Assets/Art/Images/Ducks/noSuchDuck_3.png", "Assets/../CMakeLists.txt", "/etc/passwd"}) {
        test::GfxTestApp t;
        auto* s = t.scene().CreateObject("s")->AddBehaviour<SpriteRenderer>();
        s->SetPicture(key);
        Log::StartCapture();
        t.Frame(3);
        uint32_t centre = t.PixelAt(270, 480);
        auto lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u) << key;
        EXPECT_NE(lines[0].find(key), std::string::npos) << lines[0];
        // A checker of one world unit (60 px here) where the picture should be; nothing outside it.
        EXPECT_TRUE(IsPlaceholderColour(centre)) << std::hex << centre;
        // The 60 px checker reaches 30 px from the centre: 27 is just inside, 33 just outside.
        EXPECT_TRUE(IsPlaceholderColour(t.PixelAt(270 - 27, 480 + 27)));
        EXPECT_FALSE(IsPlaceholderColour(t.PixelAt(270 - 33, 480)));
    }
}

TEST(Art, AMissingUiPictureFillsItsWidgetWithThePlaceholder) {
    test::GfxTestApp t;
    GameObject* canvas = t.scene().CreateObject("canvas");
    canvas->AddBehaviour<UiCanvas>();
    GameObject* o = t.scene().CreateObject("image", canvas);
    // 400 x 200 canvas units come out at half size, covering x 170 to 370 and y 430 to 530. The
    // corner points below lie 5 px inside that box, and y 380 is 50 px above it.
    o->AddBehaviour<UiRect>()->sizeDelta = {400, 200};
    o->AddBehaviour<UiImage>()->SetPicture("Assets/Art/ui/no_such_button.svg");
    Log::StartCapture();
    t.Frame(2);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_button"), std::string::npos);
    // The box is 200 x 100 px at the centre of the screen.
    for (auto [x, y] : {std::pair{270, 480}, {175, 435}, {365, 525}}) EXPECT_TRUE(IsPlaceholderColour(t.PixelAt(x, y))) << x << "," << y;
    EXPECT_FALSE(IsPlaceholderColour(t.PixelAt(270, 380)));
}

TEST(Art, AnInvalidSvgIsLoggedAndTheGameGoesOn) {
    auto dir = std::filesystem::temp_directory_path() / "floatmere_gfx_art";
    std::filesystem::create_directories(dir / "art");
    { std::ofstream(dir / "art" / "broken.svg") << "<svg this is not xml"; }
    // The app is built by hand here because it needs an assets folder of its own, holding just the
    // broken picture.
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
    // A failed key still gives a texture, marked as a placeholder, instead of null.
    const Texture* shown = app.GetModule<PresentationModule>()->GetGraphics().Textures().Get("Assets/Art/broken.svg", 1.0f);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->placeholder);
}

TEST(Art, TheWholeArtFolderRasterises) {
    test::GfxTestApp t;
    Log::StartCapture();
    int count = t.module->GetGraphics().Textures().PreloadAll(0.5f);
    auto lines = Log::StopCapture();
    // Without a minimum count, an empty or unfound folder would pass with no log lines.
    EXPECT_GE(count, 10);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace fm
