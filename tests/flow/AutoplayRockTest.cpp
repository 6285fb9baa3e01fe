// The scripted player and a falling meteorite, staged on a quiet pond (the waves stopped, the tutorial
// done): a person sees the shadow and saves the duck under it, building its ring from small ones when no
// ring fits, even with a crowded pond that begs to be tidied first, and even when the duck only drifts
// into the shadow after the rock was aimed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "../menus/MenuTestApp.h"
#include "app/AutoPlayer.h"
#include "app/ControlServer.h"
#include "engine/Log.h"
#include "engine/MemoryPrefsStore.h"
#include "engine/Random.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "game/waves/WaveControl.h"

namespace fm {
namespace {

struct Case {
    const char* name;
    const char* duck;
    int rings;        // level-1 rings spread over the lower pond
    Vec2 duckAt;
    Vec2 duckHeading; // set after it lands; zero keeps it still
    Vec2 rockAt;
};

class AutoplayRock : public ::testing::TestWithParam<Case> {};

TEST_P(AutoplayRock, TheDuckUnderTheShadowIsSavedBeforeTheRockLands) {
    const Case& c = GetParam();
    Random::Seed(3);
    auto prefs = std::make_unique<MemoryPrefsStore>();
    prefs->SetInt(GameData::ISGUIDE, 1);
    test::MenuTestApp game{std::move(prefs), /*draw=*/true};
    ControlServer control{*game.app};
    for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
    GameControl* gc = GameControl::Instance();
    gc->currentGameMode = ConfigData::GameMode::EndlessMode;
    gc->GameInit();
    gc->GameStart();
    WaveControl::Instance()->StopRun();  // only the staged bodies swim
    auto spawn = [&](const char* id, Vec2 at) {
        nlohmann::json command = {{"cmd", "spawn"}, {"id", id}, {"world", {at.x, at.y}}};
        ASSERT_TRUE(control.Handle(command.dump())["ok"].get<bool>());
    };
    for (int i = 0; i < c.rings; ++i) spawn("Ring_1", {-3.5f + static_cast<float>(i % 5) * 1.6f, -5.5f + static_cast<float>(i / 5) * 1.3f});
    spawn(c.duck, c.duckAt);
    BallControl* balls = BallControl::Instance();
    auto staged = [&] { return balls->DuckBalls().size() == 1 && static_cast<int>(balls->RingBalls().size()) == c.rings; };
    for (int i = 0; i < 400 && !staged(); ++i) {  // templates load on a worker thread
        game.Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(staged());
    DuckBall* duck = balls->DuckBalls().front();
    duck->UpdateSpeed(c.duckHeading);

    game.app->GetScene().CreateObject("AutoPlayer")->AddBehaviour<AutoPlayer>();
    Log::StartCapture();
    spawn("Meteorite", c.rockAt);
    bool landed = test::RunUntil(*game.app, [&] {
        return std::find_if(Log::Captured().begin(), Log::Captured().end(), [](const std::string& line) {
                   return line.rfind("I meteorite struck", 0) == 0;
               }) != Log::Captured().end();
    }, 60 * 10);
    auto lines = Log::StopCapture();
    ASSERT_TRUE(landed) << c.name;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I meteorite struck: 0 ducks inside"), lines.end()) << c.name;
    EXPECT_FALSE(gc->IsOver()) << c.name;
    EXPECT_EQ(gc->MergeDuckCount(), 1) << c.name;
}

// The level-3 duck needs three merges and a drop; the level-2 duck is four units off the rock's point and
// drifts into its circle by the time it lands. Twelve or fourteen small rings would have the pond tidied
// first.
INSTANTIATE_TEST_SUITE_P(Cases, AutoplayRock,
                         ::testing::Values(Case{"aimed at a duck that needs its ring built", "Duck_3-1", 12, {0, 1}, {0, 0}, {0, 1}},
                                           Case{"a duck drifting in from beside the shadow", "Duck_2-1", 14, {-3.6f, 1}, {1, 0}, {0, 1}}),
                         [](const auto& info) { return std::string(info.index == 0 ? "Aimed" : "DriftingIn"); });

}  // namespace
}  // namespace fm
