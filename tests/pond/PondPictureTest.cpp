// The pond drawn headless: the staged pond with every look, level and danger stage, and a live demo
// pond after a while. The pictures are written next to the test binary for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "PondFixture.h"
#include "TestPaths.h"
#include "engine/gfx/Presentation.h"
#include "app/PondDemo.h"

namespace fm::test {
namespace {

std::filesystem::path OutFile(const char* name) { return std::filesystem::path(FLOATMERE_BINARY).parent_path() / name; }

TEST(PondPicture, TheStagedPondDrawsEveryLookLevelAndStage) {
    auto app = MakeApp();
    PresentationConfig config;
    config.headlessPixelScale = 2;
    ASSERT_TRUE(InstallPresentation(*app, config));
    LoadDatabase(*app);
    GameControl* game = GameControl::Instance();
    WallControl::Instance()->Init();
    BallControl::Instance()->Init();
    bool done = false;
    auto stage = [](GameObject* parent, bool* done) -> Task<void> {
        co_await PondDemo::Stage(parent);
        *done = true;
    };
    app->GetScheduler().Spawn(stage(game->BallContainer(), &done));
    ASSERT_TRUE(RunUntil(*app, [&] { return done; }));
    RunFrames(*app, 10);
    EXPECT_EQ(BallControl::Instance()->DuckCount(), 15);
    EXPECT_EQ(BallControl::Instance()->RingCount(), 6);
    auto file = OutFile("pond_stage.png");
    ASSERT_TRUE(SaveScreenshot(*app, file));
    EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

TEST(PondPicture, TheDemoPondFillsFromTheEdgesAndKeepsGoing) {
    auto app = MakeApp();
    PresentationConfig config;
    ASSERT_TRUE(InstallPresentation(*app, config));
    LoadDatabase(*app);
    Random::Seed(3);
    app->GetScene().CreateObject("PondDemo")->AddBehaviour<PondDemo>();
    RunFrames(*app, 60 * 40);
    BallControl* registry = BallControl::Instance();
    EXPECT_GT(registry->DuckCount(), 3);
    EXPECT_GT(registry->RingCount(), 2);
    int ready = 0;
    for (DuckBall* d : registry->DuckBalls()) ready += d->IsReady();
    EXPECT_GT(ready, 2);
    EXPECT_TRUE(GameControl::Instance()->IsRun());  // leisure mode: drownings do not halt it
    ASSERT_TRUE(SaveScreenshot(*app, OutFile("pond_demo.png")));
}

}  // namespace
}  // namespace fm::test
