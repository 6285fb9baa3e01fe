#include <gtest/gtest.h>

#include <filesystem>

#include "../menus/TextFit.h"
#include "GuideFixture.h"
#include "engine/Log.h"
#include "engine/gfx/Presentation.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

using test::ForEach;
using test::Overflow;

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
        fs::path file = fs::temp_directory_path() / ("floatmere_guide_" + o->Name() + test::MenuTestApp::ShotSuffix() + ".png");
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
