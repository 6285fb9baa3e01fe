// A new player's first endless game played by the scripted player: all thirteen tutorial steps, the
// completion saved, then a normal endless game with wave ducks.
#include <gtest/gtest.h>

#include "../menus/MenuTestApp.h"
#include "app/AutoPlayer.h"
#include "app/ControlServer.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "game/control/GameControl.h"
#include "game/guide/GuideControl.h"

namespace fm {
namespace {

TEST(TutorialAutoplay, AllThirteenStepsThenWaveDucks) {
    Random::Seed(8);
    test::MenuTestApp game{nullptr, /*draw=*/true};
    ControlServer control{*game.app};
    // The wait below ends when IsGuide() turns true, so it has to be false here or the run could
    // stop before a single step was played.
    ASSERT_FALSE(GameData::Instance()->IsGuide());
    game.app->GetScene().CreateObject("AutoPlayer")->AddBehaviour<AutoPlayer>();
    for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
    GameControl* gc = GameControl::Instance();
    gc->currentGameMode = ConfigData::GameMode::EndlessMode;

    // Capturing starts before GameInit, so a step logged during the start itself is still caught.
    Log::StartCapture();
    gc->GameInit();
    gc->GameStart();
    // The limit is 60 * 60 * 5 = 18,000 frames, five minutes at 60 frames a second.
    bool done = test::RunUntil(*game.app, [] { return GameData::Instance()->IsGuide(); }, 60 * 60 * 5);
    auto lines = Log::StopCapture();
    ASSERT_TRUE(done) << "the tutorial did not finish in five minutes of play";
    size_t at = 0;
    // Each search starts at the previous step's match, which is what proves the order. Whole lines
    // are compared, so step 1 cannot be mistaken for step 12.
    for (int step = 0; step <= 12; ++step) {
        auto it = std::find(lines.begin() + static_cast<long>(at), lines.end(), "I tutorial step " + std::to_string(step));
        ASSERT_NE(it, lines.end()) << "step " << step << " missing or out of order";
        at = static_cast<size_t>(it - lines.begin());
    }
    EXPECT_NE(std::find(lines.begin() + static_cast<long>(at), lines.end(), "I 教程结束"), lines.end());
    EXPECT_EQ(game.app->Prefs().GetInt(GameData::ISGUIDE), 1);

    // Then the waves bring their own ducks.
    bool waveDuck = false;
    // At most 120 rounds of 30 frames, or 3,600 frames, ending early at the first wave duck.
    for (int i = 0; i < 120 && !waveDuck; ++i) {
        control.Handle(R"({"cmd": "step", "frames": 30})");
        auto state = control.Handle(R"({"cmd": "state"})");
        EXPECT_EQ(state["guide"]["step"], -1);
        for (const auto& body : state["bodies"])
            if (body["kind"] == "Duck" && body["id"].get<std::string>().rfind("Duck_Guide", 0) != 0) waveDuck = true;
    }
    EXPECT_TRUE(waveDuck);
}

}  // namespace
}  // namespace fm
