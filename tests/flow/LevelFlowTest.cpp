// A level run headless through the control protocol, from the mode menu to the result, every menu
// pressed by a touch where a finger would press it and the pond played by the scripted player:
// mode menu -> preparation (the second skill, a difficulty) -> level 10 -> reward menu (an offer
// bought) -> the boss level -> after a loss the reward menu (its fish taken, the revive through the
// interstitial) -> ... -> result menu (its fish taken) -> home. The run starts at its last normal level
// (as `--first-level 10` has it). tools/level-window-flow.sh plays the same run in a real window.
#include <gtest/gtest.h>

#include "../menus/MenuTestApp.h"
#include "app/AutoPlayer.h"
#include "engine/Random.h"
#include "app/ControlServer.h"
#include "data/EnergyControl.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "level/LevelControl.h"
#include "level/LevelGameOverMenu.h"
#include "level/LevelInitMenu.h"
#include "level/LevelRewardMenu.h"
#include "level/UiInitSkillItem.h"
#include "meta/FishRewardMenu.h"
#include "services/AdvPopupMenu.h"
#include "screens/GameModeMenu.h"
#include "screens/HomeMenu.h"

namespace fm {
namespace {

bool Logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::find_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(text) != std::string::npos; }) != lines.end();
}

struct LevelFlow {
    test::MenuTestApp game{nullptr, /*draw=*/true};
    ControlServer control{*game.app};

    LevelFlow() {
        GameData::Instance()->isGuide = true;  // a returning player: no tutorial
        LevelControl::SetFirstLevel(10);
        game.app->GetScene().CreateObject("AutoPlayer")->AddBehaviour<AutoPlayer>();
    }
    ~LevelFlow() { LevelControl::SetFirstLevel(1); }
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
    nlohmann::json Level() { return Send({{"cmd", "state"}})["level"]; }
    // Plays until the level is over (or `seconds` of game time went by), then lets the menu come in.
    bool UntilLevelOver(int seconds) {
        for (int i = 0; i < seconds && !Level()["over"].get<bool>(); ++i) Step(60);
        Step(90);
        return Level()["over"].get<bool>();
    }
    template <class T>
    bool Shown() {
        T* menu = UiMgr::Instance()->GetMenu<T>();
        return menu && menu->IsShow();
    }
    // The fish menu lies over what paid them until they are taken.
    void TakeFishIfOffered() {
        if (Shown<FishRewardMenu>()) Tap(270, 665);  // 领取
        EXPECT_FALSE(Shown<FishRewardMenu>());
    }
};

TEST(LevelFlow, FromTheModeMenuToTheResultWithTouchesOnly) {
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
    flow.Tap(325, 685);  // [15关+]
    EXPECT_EQ(init->ChosenLevelTotal(), 15);
    flow.Tap(205, 685);  // [10关+]
    EXPECT_EQ(init->ChosenLevelTotal(), 10);
    Log::StartCapture();
    flow.Tap(270, 792);  // 开始闯关
    EXPECT_FALSE(flow.Shown<LevelInitMenu>());
    EXPECT_EQ(EnergyControl::Instance()->energy, energy - 1);
    auto level = flow.Level();
    EXPECT_EQ(level["index"], 10);
    EXPECT_EQ(level["levels"], 10);
    EXPECT_EQ(level["armor"], 2) << "the second skill: two points of armor";

    ASSERT_TRUE(flow.UntilLevelOver(90));
    ASSERT_TRUE(flow.Level()["won"].get<bool>()) << "the scripted player wins level 10";
    ASSERT_TRUE(flow.Shown<LevelRewardMenu>());
    int money = flow.Level()["money"];
    for (float y : {353.f, 455.f, 557.f}) flow.Tap(433, y);  // the three offers' prices
    EXPECT_TRUE(Logged(Log::Captured(), "bought: ")) << "level 10's money buys an offer";
    EXPECT_LT(flow.Level()["money"].get<int>(), money);
    flow.Tap(270, 862);  // 下一关
    ASSERT_FALSE(flow.Shown<LevelRewardMenu>());
    EXPECT_TRUE(flow.Level()["boss"].get<bool>());

    // The boss level until the run is over; a loss with a revive left comes back to the reward menu.
    int revives = 0;
    while (!flow.Level()["runOver"].get<bool>()) {
        ASSERT_TRUE(flow.UntilLevelOver(400)) << "the boss level ends";
        if (flow.Level()["runOver"].get<bool>()) break;
        ASSERT_TRUE(flow.Shown<LevelRewardMenu>());
        ASSERT_FALSE(flow.Level()["won"].get<bool>());
        flow.TakeFishIfOffered();
        ASSERT_LT(revives, 1) << "one revive a run";
        ASSERT_TRUE(UiMgr::Instance()->GetMenu<LevelRewardMenu>()->reviveBtn->gameObject()->ActiveInHierarchy());
        flow.Tap(155, 862);  // 复活再战: its video offer
        flow.Step(60);       // the video loads
        ASSERT_TRUE(flow.Shown<AdvPopupMenu>());
        flow.Tap(270, 570);  // 看视频领取: the video, closing itself headless at its end, then the level again
        flow.Step(60 * 17);
        ++revives;
        ASSERT_FALSE(flow.Shown<LevelRewardMenu>());
        EXPECT_FALSE(flow.Level()["over"].get<bool>()) << "the boss level again";
    }
    flow.Step(120);  // the result's fade
    ASSERT_TRUE(flow.Shown<LevelGameOverMenu>());
    auto lines = Log::StopCapture();
    EXPECT_TRUE(Logged(lines, "run over: "));
    flow.TakeFishIfOffered();
    flow.Tap(155, 810);  // 回到首页
    EXPECT_TRUE(flow.Shown<HomeMenu>());
    EXPECT_FALSE(flow.Shown<LevelGameOverMenu>());
}

}  // namespace
}  // namespace fm
