// The leisure flow through the control protocol, with taps where a finger would press: privacy -> home
// -> mode -> the setup -> start; the state answer then carries the mode, the clock, the drowned count and
// every bomb's fuse and defused flag. And autoplayed leisure games of the real binary run to their results.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../menus/MenuTestApp.h"
#include "app/ControlServer.h"
#include "screens/LeisureMenu.h"

namespace fm {
namespace {

struct LeisureFlow {
    test::MenuTestApp game{nullptr, /*draw=*/true, /*agreed=*/false};
    ControlServer control{*game.app};

    nlohmann::json Send(const nlohmann::json& command) {
        nlohmann::json answer = control.Handle(command.dump());
        EXPECT_TRUE(answer["ok"].get<bool>()) << command.dump() << " -> " << answer.dump();
        return answer;
    }
    void Step(int frames) { Send({{"cmd", "step"}, {"frames", frames}}); }
    void Touch(const char* phase, const char* space, float x, float y) {
        Send({{"cmd", "touch"}, {"phase", phase}, {space, {x, y}}});
        Step(1);
    }
    void Tap(float x, float y) {
        Touch("began", "screen", x, y);
        Touch("ended", "screen", x, y);
        Step(45);
    }
    nlohmann::json Bomb() {
        nlohmann::json state = Send({{"cmd", "state"}});
        for (auto& body : state["bodies"])
            if (body["kind"] == "Bomb") return body;
        return nullptr;
    }
};

TEST(LeisureFlowTest, FromTheModeMenuToALeisureGameWithItsStateAndABombDefusedByTwoTaps) {
    LeisureFlow flow;
    flow.Step(30);
    flow.Tap(270, 693);  // privacy: agree
    flow.Tap(270, 610);  // home: start
    flow.Tap(270, 585);  // mode: leisure
    LeisureMenu* setup = UiMgr::Instance()->GetMenu<LeisureMenu>();
    ASSERT_TRUE(setup && setup->IsShow());
    flow.Tap(270, 817);  // setup: start
    EXPECT_FALSE(setup->IsShow());
    auto state = flow.Send({{"cmd", "state"}});
    EXPECT_EQ(state["mode"], "LeisureMode");
    EXPECT_TRUE(state["isRun"].get<bool>());
    EXPECT_NEAR(state["timeLeft"].get<float>(), 300 - 47 / 60.0f, 0.1f);
    EXPECT_EQ(state["drowned"], 0);

    flow.Send({{"cmd", "spawn"}, {"id", "Bomb"}, {"world", {0.5, 1.0}}});
    // The template loads on a worker thread and arrives on a later frame.
    nlohmann::json bomb;
    for (int i = 0; i < 400 && !bomb.is_object(); ++i) {
        flow.Step(1);
        bomb = flow.Bomb();
        if (!bomb.is_object()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(bomb.is_object());
    EXPECT_FALSE(bomb["defused"].get<bool>());
    EXPECT_FALSE(bomb["armed"].get<bool>());
    float fuse = bomb["fuse"].get<float>();
    EXPECT_GT(fuse, 14.0f);
    float x = bomb["pos"][0].get<float>(), y = bomb["pos"][1].get<float>();
    for (int i = 0; i < 2; ++i) {
        flow.Touch("began", "world", x, y);
        flow.Touch("ended", "world", x, y);
    }
    bomb = flow.Bomb();
    EXPECT_TRUE(bomb["defused"].get<bool>());
    flow.Step(60);
    EXPECT_FLOAT_EQ(flow.Bomb()["fuse"].get<float>(), bomb["fuse"].get<float>());  // the fuse holds

    auto bad = flow.control.Handle(R"({"cmd": "spawn", "id": "Bombe", "world": [0, 0]})");
    EXPECT_FALSE(bad["ok"].get<bool>());
    EXPECT_EQ(bad["error"], "no template \"Bombe\"");
}

TEST(LeisureFlowTest, AutoplayedLeisureGamesRunToTheirResults) {
    for (int seed : {2, 7}) {
        SCOPED_TRACE(seed);
        test::TempDir dir;
        auto run = test::RunGame("--headless --leisure --autoplay --frames 21000 --seed " + std::to_string(seed) +
                                 " --data-dir '" + (dir.Path() / "data").string() + "'");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("leisure over: score "), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("[error]"), std::string::npos) << run.output;
    }
}

}  // namespace
}  // namespace fm
