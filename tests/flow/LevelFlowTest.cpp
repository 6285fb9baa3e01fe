// The level mode headless through the control protocol, the menus with touches where a finger would
// press them and the pond under the scripted player: mode menu -> preparation (the second skill) ->
// level 1 -> reward menu (every offer tried) -> level 2 -> reward menu (an offer bought) -> settings ->
// home. (tools/level-window-flow.sh plays the same flow in a real window.)
#include <gtest/gtest.h>

#include "../menus/MenuTestApp.h"
#include "app/AutoPlayer.h"
#include "app/ControlServer.h"
#include "data/EnergyControl.h"
#include "engine/Log.h"
#include "game/control/GameControl.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelControl.h"
#include "level/LevelInitMenu.h"
#include "level/LevelRewardMenu.h"
#include "level/UiInitSkillItem.h"
#include "ui/GameModeMenu.h"
#include "ui/HomeMenu.h"
#include "ui/SettingsMenu.h"

namespace fm {
namespace {

struct LevelFlow {
    test::MenuTestApp game{nullptr, /*draw=*/true};
    ControlServer control{*game.app};

    LevelFlow() {
        GameData::Instance()->isGuide = true;  // a returning player: no tutorial
        game.app->GetScene().CreateObject("AutoPlayer")->AddBehaviour<AutoPlayer>();
    }
    nlohmann::json Send(const nlohmann::json& command) {
        nlohmann::json answer = control.Handle(command.dump());
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    void Step(int frames) { Send({{"cmd", "step"}, {"frames", frames}}); }
    void Tap(float x, float y) {
        Send({{"cmd", "touch"}, {"phase", "began"}, {"screen", {x, y}}});
        Step(2);
        Send({{"cmd", "touch"}, {"phase", "ended"}, {"screen", {x, y}}});
        Step(45);
    }
    bool UntilLevelOver(int seconds) {
        LevelControl* level = LevelControl::Instance();
        for (int i = 0; i < seconds && !level->IsLevelOver(); ++i) Step(60);
        Step(90);  // the reward menu's background comes in
        return level->IsLevelOver();
    }
    // The three offers' buy buttons, top to bottom.
    void TryEveryOffer() {
        for (float y : {353.f, 455.f, 557.f}) Tap(433, y);
    }
    template <class T>
    bool Shown() {
        T* menu = UiMgr::Instance()->GetMenu<T>();
        return menu && menu->IsShow();
    }
};

TEST(LevelFlow, FromTheModeMenuThroughTwoLevelsAndTheShopBackHome) {
    LevelFlow flow;
    flow.Step(5);
    ASSERT_TRUE(flow.Shown<HomeMenu>());
    flow.Tap(270, 610);  // 开始游戏
    ASSERT_TRUE(flow.Shown<GameModeMenu>());
    int energy = EnergyControl::Instance()->energy;
    flow.Tap(270, 450);  // 关卡模式
    ASSERT_TRUE(flow.Shown<LevelInitMenu>());
    flow.Tap(270, 311);  // the second initial skill
    auto* init = UiMgr::Instance()->GetMenu<LevelInitMenu>();
    ASSERT_GE(init->skills.size(), 2u);
    EXPECT_TRUE(init->skills[1]->IsSelect());
    EXPECT_FALSE(init->skills[0]->IsSelect());
    flow.Tap(270, 792);  // 开始闯关
    EXPECT_FALSE(flow.Shown<LevelInitMenu>());
    EXPECT_EQ(EnergyControl::Instance()->energy, energy - 1);
    LevelControl* level = LevelControl::Instance();
    EXPECT_EQ(level->Config()->Armor(), 2) << "the second skill: two points of armor";

    ASSERT_TRUE(flow.UntilLevelOver(120));
    ASSERT_TRUE(level->IsWin()) << "the scripted player wins level 1";
    ASSERT_TRUE(flow.Shown<LevelRewardMenu>());
    Log::StartCapture();
    flow.TryEveryOffer();
    flow.Tap(270, 862);  // 下一关
    ASSERT_FALSE(flow.Shown<LevelRewardMenu>());
    EXPECT_EQ(level->LevelNumber(), 2);
    ASSERT_TRUE(flow.UntilLevelOver(120));
    ASSERT_TRUE(flow.Shown<LevelRewardMenu>());
    // The scripted player keeps the ducks alive but hardly scores at this pace; the shop gets the money.
    level->UpdateMoney(100);
    UiMgr::Instance()->GetMenu<LevelRewardMenu>()->UpdateMoneyDiscount();
    flow.TryEveryOffer();
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.find("bought: ") != std::string::npos; }), lines.end())
        << "two levels' money buys at least one offer";

    flow.Tap(490, 60);   // settings
    ASSERT_TRUE(flow.Shown<SettingsMenu>());
    flow.Tap(270, 655);  // 回到首页
    EXPECT_TRUE(flow.Shown<HomeMenu>());
    EXPECT_FALSE(flow.Shown<LevelRewardMenu>());
}

}  // namespace
}  // namespace fm
