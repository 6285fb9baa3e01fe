// The leisure menus: the mode menu opens the setup, whose rows open at their defaults and whose start
// spends one energy and plays those rules; the time's end opens the results with the game's three
// numbers; the results go home or set up again. A broken setup layout stops the program at load.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "MenuTestApp.h"
#include "data/EnergyControl.h"
#include "engine/Log.h"
#include "engine/GameObject.h"
#include "engine/widgets/UiButton.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "game/control/GameControl.h"
#include "game/modes/LeisureControl.h"
#include "game/waves/WaveControl.h"
#include "screens/GameModeMenu.h"
#include "screens/HomeMenu.h"
#include "ui/LeisureConfigItem.h"
#include "ui/LeisureConfigItemKey.h"
#include "screens/LeisureGameOverMenu.h"
#include "screens/LeisureMenu.h"
#include "screens/LeisureTimeView.h"
#include "ui/LoadingMenu.h"

namespace fm {
namespace {

// Members are built in the order they are declared, so the app stands before the two Instance()
// lookups run. GoogleTest makes a new fixture for each test, so a row or rule changed in one test
// does not reach the next through it.
struct LeisureMenus : ::testing::Test {
    test::MenuTestApp game;
    GameControl* control = GameControl::Instance();
    LeisureControl* leisure = LeisureControl::Instance();

    // Takes the player's way through home and the mode menu instead of calling Show on the setup,
    // because that way also sets the game mode. It does not check that the setup opened; a caller
    // that depends on this asserts it.
    LeisureMenu* OpenSetup() {
        game.Menu<HomeMenu>()->StartGame();
        game.Menu<GameModeMenu>()->leisureModeBtn->Click();
        return game.Menu<LeisureMenu>();
    }
};

TEST_F(LeisureMenus, TheModeMenuOpensTheSetupWithEveryRowAtItsDefault) {
    LeisureMenu* setup = OpenSetup();
    ASSERT_TRUE(setup->IsShow());
    EXPECT_FALSE(game.Menu<GameModeMenu>()->IsShow());
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
    // The mode is set as soon as the setup opens, before a game starts.
    EXPECT_EQ(control->GameMode(), ConfigData::GameMode::LeisureMode);
    EXPECT_FLOAT_EQ(setup->gameTimeConfigItem->GetValue(), 300);
    EXPECT_FLOAT_EQ(setup->isHasComboRewardConfigItem->GetValue(), 1);
    EXPECT_FLOAT_EQ(setup->comboWaitTimeConfigItem->GetValue(), 3);
    EXPECT_FLOAT_EQ(setup->duckLifeTimeExtendConfigItem->GetValue(), 0);
    EXPECT_FLOAT_EQ(setup->isHasDuckProp->GetValue(), 1);
    // Comparing whole vectors checks the number and order of the rate rows as well as their names.
    // The next test relies on that order when it takes index 1 as the meteorites.
    std::vector<std::string> ids;
    for (LeisureConfigItem* row : setup->rateConfigItems) ids.push_back(row->GetField());
    EXPECT_EQ(ids, (std::vector<std::string>{"Bomb", "Meteorite", "Tentacle", "Duck_3-1", "Duck_4-1"}));
    // A choice changed last time is put back when the menu opens again.
    ASSERT_TRUE(setup->gameTimeConfigItem->Choose(600));
    setup->Hide();
    setup->Show();
    EXPECT_FLOAT_EQ(setup->gameTimeConfigItem->GetValue(), 300);
    // Opening the setup and choosing in its rows leaves the rules of LeisureControl alone; the
    // list is filled by a start.
    EXPECT_TRUE(leisure->ballIds.empty());
}

TEST_F(LeisureMenus, StartSpendsOneEnergyAndPlaysTheChosenRules) {
    LeisureMenu* setup = OpenSetup();
    // A choice that is not taken ends the test here, as the expectations below would otherwise be
    // measured against the row's default.
    ASSERT_TRUE(setup->gameTimeConfigItem->Choose(600));
    ASSERT_TRUE(setup->isHasComboRewardConfigItem->Choose(0));
    ASSERT_TRUE(setup->duckLifeTimeExtendConfigItem->Choose(5));
    ASSERT_TRUE(setup->rateConfigItems[1]->Choose(0));  // no meteorites
    setup->startBtn->Click();
    EXPECT_FALSE(setup->IsShow());
    EXPECT_TRUE(control->IsRun());
    // A new player has 5 energy, so one start leaves 4.
    EXPECT_EQ(GameData::Instance()->energy, 4);
    EXPECT_FLOAT_EQ(leisure->GameTime(), 600);
    EXPECT_FALSE(leisure->IsHasComboReward());
    EXPECT_FLOAT_EQ(leisure->DuckLifeTimeExtend(), 5);
    EXPECT_TRUE(leisure->isHasDuckProp);
    // Meteorite is missing because of the choice above. The two duck rows were left at their
    // defaults and are not listed either.
    EXPECT_EQ(leisure->ballIds, (std::vector<std::string>{"Bomb", "Tentacle"}));
    EXPECT_EQ(WaveControl::Instance()->ballIDRates, (std::vector<std::string>{"Bomb", "Tentacle", ""}));
    // The HUD shows the clock of this game only.
    game.Frames(2);
    auto* clock = FindDescendant(game.canvas, "LeisureTime")->GetBehaviour<LeisureTimeView>();
    ASSERT_NE(clock, nullptr);
    EXPECT_TRUE(clock->timeBg->ActiveSelf());
    // Two frames in, the text must still read the full time: at 1/60 s a frame about 599.97 s are
    // left, and cutting off the fraction would show 09:59.
    EXPECT_EQ(clock->timeText->text, "剩余 10:00");
}

TEST_F(LeisureMenus, WithoutEnergyTheSetupStaysOpenAndNothingStarts) {
    // The energy is held both in EnergyControl and in GameData, so both are emptied before the
    // menus are used.
    EnergyControl::Instance()->energy = 0;
    GameData::Instance()->UpdateEnergy(0);
    LeisureMenu* setup = OpenSetup();
    // The capture starts after the setup is open, so the line searched for can only come from the
    // attempt to start.
    Log::StartCapture();
    setup->StartGame();
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I 能量不足"), lines.end());
    EXPECT_TRUE(setup->IsShow());
    EXPECT_FALSE(control->IsRun());
    // IsRun is also false while a game is merely paused, so IsOver is needed to show that no game
    // exists.
    EXPECT_TRUE(control->IsOver());
    EXPECT_EQ(GameData::Instance()->energy, 0);
}

TEST_F(LeisureMenus, TheEndOfTheTimeOpensTheResultsWithTheGamesThreeNumbers) {
    LeisureMenu* setup = OpenSetup();
    ASSERT_TRUE(setup->gameTimeConfigItem->Choose(120));
    ASSERT_TRUE(setup->isHasDuckProp->Choose(0));  // no prop duck to drown meanwhile
    setup->StartGame();
    // With the waves stopped, the play itself should not disturb the numbers set by hand below.
    WaveControl::Instance()->StopRun();
    // Despite its name this call adds to the game: 37 points and 21 rescued ducks, which the
    // results must show unchanged.
    control->GetScore(37, 21);
    leisure->dieDuckCount = 4;
    Log::StartCapture();
    // 120 s at 60 frames a second are 7200 frames; the 5 extra let the clock pass zero whatever
    // the rounding of the summed steps.
    game.Frames(120 * 60 + 5);
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I leisure over: score 37, 21 ducks rescued, 4 drowned"), lines.end());
    LeisureGameOverMenu* results = game.Menu<LeisureGameOverMenu>();
    ASSERT_TRUE(results->IsShow());
    EXPECT_TRUE(control->IsOver());
    EXPECT_EQ(results->scoreText->text, "37");
    EXPECT_EQ(results->duckCountText->text, "21");
    EXPECT_EQ(results->dieDuckCountText->text, "4");
    // The results have been open for a few frames at most, so the buttons are still held back; 60
    // more frames bring them.
    EXPECT_FALSE(results->btnContainer->ActiveSelf());
    game.Frames(60);
    EXPECT_TRUE(results->btnContainer->ActiveSelf());
    // Set up again: the setup opens afresh.
    results->resetBtn->Click();
    EXPECT_FALSE(results->IsShow());
    EXPECT_TRUE(setup->IsShow());
    // This game was played with 120 s, so 300 shows that the reset puts the default back and not
    // the last choice.
    EXPECT_FLOAT_EQ(setup->gameTimeConfigItem->GetValue(), 300);
}

TEST_F(LeisureMenus, TheResultsGoHomeAndLeavingThroughTheSettingsEndsTheGameWithoutResults) {
    LeisureMenu* setup = OpenSetup();
    setup->StartGame();
    // Ends the game directly, which spares the frames of a whole game time.
    leisure->GameOver();
    LeisureGameOverMenu* results = game.Menu<LeisureGameOverMenu>();
    // Gives the buttons time to appear before one is clicked.
    game.Frames(60);
    results->backBtn->Click();
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
    // A second game, left from the settings: over at once, no results.
    OpenSetup()->StartGame();
    // Without a running game the IsOver below would hold anyway and prove nothing about BackHome.
    ASSERT_TRUE(control->IsRun());
    control->BackHome();
    EXPECT_TRUE(control->IsOver());
    EXPECT_FALSE(results->IsShow());
    // From the setup menu itself, leaving only closes it.
    OpenSetup();
    control->BackHome();
    EXPECT_FALSE(game.Menu<LeisureMenu>()->IsShow());
}

// Both limits are exclusive: 201 with a draw of 71 wins, while 200 with 99 and 201 with 70 do not.
// The draw is passed in, so the rule is tested without chance and without an app.
TEST(LeisureResults, TheFishBonusNeedsAScoreAbove200AndADrawAbove70) {
    struct Case {
        int score, draw;
        bool fish;
    };
    for (Case c : {Case{200, 99, false}, {201, 71, true}, {201, 70, false}, {500, 99, true}, {500, 0, false}})
        EXPECT_EQ(LeisureGameOverMenu::IsGetFishReward(c.score, c.draw), c.fish) << c.score << " " << c.draw;
}

// ---- a broken setup layout ----

namespace fs = std::filesystem;

// One way to break the layout: `what` becomes the test's name, `change` edits the parsed JSON in
// place, and `message` is a part of the output the game must print.
struct LayoutCase {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* message;
};
// GoogleTest finds this by the argument's namespace and prints the case by its name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.what; }

// The rows sit under the panel (wherever the layout puts it): the first five, then the rate rows' panel.
nlohmann::json* FindPanel(nlohmann::json& node) {
    // Searches depth first and returns the first match, as a pointer into the layout so that edits
    // reach it. The default "" lets nodes without a name pass.
    if (node.value("name", "") == "Panel") return &node;
    // The check comes first because operator[] on a JSON object that may be changed would add a
    // missing "children" key.
    if (node.contains("children"))
        for (auto& child : node["children"])
            if (auto* found = FindPanel(child)) return found;
    return nullptr;
}
nlohmann::json& Rows(nlohmann::json& layout) {
    if (auto* panel = FindPanel(layout)) return (*panel)["children"];
    throw std::runtime_error("no panel");
}
// Looks among the panel's own rows and one level down inside RateConfigItems. An unknown name
// throws, so a renamed row fails the test instead of leaving the layout unbroken.
nlohmann::json& Row(nlohmann::json& layout, const std::string& name) {
    for (auto& row : Rows(layout)) {
        if (row["name"] == name) return row;
        if (row["name"] == "RateConfigItems")
            for (auto& rate : row["children"])
                if (rate["name"] == name) return rate;
    }
    throw std::runtime_error("no row " + name);
}
// `toggle` counts from 0 among the Toggle children only. With a label followed by two toggles, 1
// picks the third child, because `seen` grows only when the type matches.
nlohmann::json& KeyFields(nlohmann::json& row, size_t toggle) {
    size_t seen = 0;
    for (auto& child : row["children"])
        if (child["type"] == "Toggle" && seen++ == toggle) return child["behaviours"][0]["fields"];
    throw std::runtime_error("no toggle");
}

class LeisureLayoutErrors : public ::testing::TestWithParam<LayoutCase> {};

// Breaks a copy of the assets and runs the game as a process of its own, since the exit it expects
// would otherwise end the test program.
TEST_P(LeisureLayoutErrors, ExitWithStatus3AndNameTheRowOrField) {
    test::TempDir dir;
    fs::path assets = dir.Path() / "assets";
    fs::copy(test::AssetsDir(), assets, fs::copy_options::recursive);
    fs::path file = assets / "menus" / "LeisureMenu.json";
    nlohmann::json layout = nlohmann::json::parse(std::ifstream(file));
    GetParam().change(layout);
    // Both streams are temporaries that close at the end of their statements, so reading is
    // finished before this writes, and the file is complete before the game starts.
    std::ofstream(file) << layout.dump(1);
    auto result = test::RunGame("--headless --frames 30 --assets '" + assets.string() + "' --data-dir '" +
                                (dir.Path() / "data").string() + "'");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, LeisureLayoutErrors,
    ::testing::Values(
        LayoutCase{"unknown body id", [](nlohmann::json& j) { KeyFields(Row(j, "BombRate"), 1)["strKey"] = "Bombe"; },
                   R"(strKey": names no body the pond can make: "Bombe")"},
        LayoutCase{"negative time", [](nlohmann::json& j) { KeyFields(Row(j, "DuckLifeTimeExtendConfigItem"), 2)["numKey"] = -10; },
                   R"(fields.numKey": must be 0 or more)"},
        LayoutCase{"empty toggle group",
                   [](nlohmann::json& j) {
                       auto& row = Row(j, "ComboWaitTimeConfigItem");
                       auto& children = row["children"];
                       // remove_if moves the children to keep to the front in their order and
                       // erase cuts off the rest, so only the toggles go.
                       children.erase(std::remove_if(children.begin(), children.end(), [](auto& c) { return c["type"] == "Toggle"; }),
                                      children.end());
                   },
                   R"(row "ComboWaitTimeConfigItem": its toggle group offers no choice)"},
        LayoutCase{"a game time of one rate step", [](nlohmann::json& j) { KeyFields(Row(j, "GameTimeConfigItem"), 0)["numKey"] = 30; },
                   R"(row "GameTimeConfigItem": a game time must be longer than the rate step of 30 s)"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "unknown body id" becomes
        // "unknown_body_id". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = info.param.what;
        for (auto& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace fm
