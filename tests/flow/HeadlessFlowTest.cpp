// The endless flow of a new player, headless, driven through the control protocol with touches at the
// places a finger would press: privacy -> home -> mode -> endless -> a drowning -> game over -> restart
// -> a drowning -> game over -> home. (tools/window-flow.sh plays the same flow in a real window.)
#include <gtest/gtest.h>

#include "../menus/MenuTestApp.h"
#include "app/ControlServer.h"
#include "data/EnergyControl.h"
#include "engine/gfx/Presentation.h"
#include "game/control/GameControl.h"
#include "screens/GameModeMenu.h"
#include "screens/GameOverMenu.h"
#include "screens/HomeMenu.h"
#include "services/PrivacyMenu.h"

namespace fm {
namespace {

struct Flow {
    test::MenuTestApp game{nullptr, /*draw=*/true, /*agreed=*/false};
    ControlServer control{*game.app};

    nlohmann::json Send(const nlohmann::json& command) {
        nlohmann::json answer = control.Handle(command.dump());
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    void Step(int frames) { Send({{"cmd", "step"}, {"frames", frames}}); }
    // A tap at a point of the 540 x 960 screen: down, a frame, up, then time for the menu to react.
    void Tap(float x, float y) {
        Send({{"cmd", "touch"}, {"phase", "began"}, {"screen", {x, y}}});
        Step(2);
        Send({{"cmd", "touch"}, {"phase", "ended"}, {"screen", {x, y}}});
        Step(45);
    }
    // A new player's endless game is the tutorial: its first three cards are read and closed (the button
    // sits low in the middle of each card), then its first duck comes.
    void CloseTheFirstTutorialCards() {
        for (int i = 0; i < 3; ++i) Tap(270, 715);
    }
    // Steps until the running game halts on a drowning; false when none came in `seconds`.
    bool UntilDrowning(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            Step(60);
            GameControl* g = GameControl::Instance();
            if (!g->IsRun() && !g->IsOver()) return true;
        }
        return false;
    }
    template <class T>
    bool Shown() {
        T* menu = UiMgr::Instance()->GetMenu<T>();
        return menu && menu->IsShow();
    }
};

TEST(HeadlessFlow, ANewPlayerFromThePrivacyNoticeThroughTwoGamesBackHome) {
    Flow flow;
    flow.Step(30);
    ASSERT_TRUE(flow.Shown<PrivacyMenu>());
    flow.Tap(270, 693);  // 同意
    ASSERT_TRUE(flow.Shown<HomeMenu>());
    int energy = EnergyControl::Instance()->energy;

    flow.Tap(270, 610);  // 开始游戏
    ASSERT_TRUE(flow.Shown<GameModeMenu>());
    flow.Tap(270, 315);  // 无尽模式
    GameControl* game = GameControl::Instance();
    ASSERT_TRUE(game->IsRun());
    EXPECT_EQ(EnergyControl::Instance()->energy, energy - 1);
    EXPECT_FALSE(flow.Shown<HomeMenu>());

    flow.CloseTheFirstTutorialCards();
    ASSERT_TRUE(flow.UntilDrowning(180));
    flow.Step(30);
    ASSERT_TRUE(flow.Shown<GameOverMenu>());
    {
        // Screenshots are written inside the current folder only: the picture goes to the temporary folder.
        std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(std::filesystem::temp_directory_path());
        flow.Send({{"cmd", "screenshot"}, {"file", "floatmere-flow-gameover.png"}});
        std::filesystem::current_path(here);
    }

    flow.Tap(385, 875);  // 再来一局
    ASSERT_TRUE(game->IsRun());
    EXPECT_EQ(game->Score(), 0);
    EXPECT_FALSE(flow.Shown<GameOverMenu>());

    flow.CloseTheFirstTutorialCards();  // a lost tutorial starts over
    ASSERT_TRUE(flow.UntilDrowning(180));
    flow.Step(30);
    ASSERT_TRUE(flow.Shown<GameOverMenu>());
    flow.Tap(155, 875);  // 回到首页
    EXPECT_TRUE(flow.Shown<HomeMenu>());
    EXPECT_TRUE(game->IsOver());
    EXPECT_FALSE(game->IsRun());
}

}  // namespace
}  // namespace fm
