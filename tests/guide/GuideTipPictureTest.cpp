#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "GuideFixture.h"
#include "engine/Log.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Presentation.h"
#include "engine/gfx/TextLayout.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

void ForEach(GameObject* o, const std::function<void(GameObject*)>& visit) {
    visit(o);
    for (GameObject* c : o->Children()) ForEach(c, visit);
}

// Where a text does not fit its box at a screen scale (pixels per canvas unit), or "".
std::string Overflow(const UiText& text, float scale) {
    const UiRect* rect = text.Object().GetBehaviour<UiRect>();
    if (!rect || text.text.empty()) return "";
    UiBox box = rect->ComputeCanvasBox();
    TTF_Font* font = FontCache::Shared().Get(static_cast<int>(std::lround(text.fontSize * scale)));
    int maxWidth = text.wrap ? static_cast<int>(std::floor(box.Width() * scale)) : 0;
    TextBlock block = TextLayout::Layout(font, text.text, maxWidth, text.lineSpacing);
    if (block.width > box.Width() * scale + 1) return "too wide";
    if (block.height > box.Height() * scale + 1) return "too tall";
    return "";
}

// Every card, as the player meets it, fits its texts at phone size (540 x 960) and full size, loads every
// picture, and is written to the temporary folder for looking at.
TEST(GuideTipPictures, EveryCardLoadsFitsAndIsPhotographed) {
    test::GuideFixture g(nullptr, true);
    Log::StartCapture();
    g.EnterEndless();
    auto card = [&](int step) {
        ASSERT_TRUE(g.WaitTip(step)) << step;
        g.game.Frames(2);
        GameObject* o = g.guide->CurrentTip()->gameObject();
        ForEach(o, [&](GameObject* c) {
            auto* text = c->GetBehaviour<UiText>();
            if (!text || !c->ActiveInHierarchy()) return;
            for (float scale : {0.5f, 1.0f})
                EXPECT_EQ(Overflow(*text, scale), "") << o->Name() << "/" << c->Name() << " at scale " << scale;
        });
        fs::path file = fs::temp_directory_path() / ("floatmere_guide_" + o->Name() + ".png");
        EXPECT_TRUE(SaveScreenshot(*g.game.app, file)) << file;
        g.guide->TapTip();
    };
    for (int step : {0, 1, 2}) card(step);
    for (int step : {3, 4}) g.Rescue(g.WaitDucks(step, 1).at(0));
    card(5);
    for (int step : {6, 7}) g.Rescue(g.WaitDucks(step, 1).at(0));
    card(8);
    g.RescueAllOf9();
    card(10);
    // One chain of rescues fills a slider and brings the last card.
    for (GuideDuckBall* d : g.WaitDucks(11, 6)) g.Rescue(d);
    card(12);
    auto lines = Log::StopCapture();
    for (auto& l : lines) EXPECT_NE(l.rfind("E ", 0), 0u) << l;
}

}  // namespace
}  // namespace fm
