// The UI scene is assembled from the layouts alone: each layout names the behaviour that runs it.
#include <gtest/gtest.h>

#include <fstream>

#include "MenuTestApp.h"
#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiLayout.h"
#include "ui/AlertControl.h"
#include "screens/GameUi.h"
#include "screens/HomeMenu.h"
#include "ui/ScaleAnim.h"
#include "screens/SettingsMenu.h"

namespace fm {
namespace {

TEST(UiScene, EveryMenuIsTheBehaviourItsLayoutNamesInTheSceneListsOrder) {
    test::MenuTestApp game;
    std::ifstream file(test::AssetsDir() / "menus/UiScene.json");
    auto scene = nlohmann::json::parse(file);
    std::vector<std::string> menus;
    for (const auto& menu : UiMgr::Instance()->uiMenuList) menus.push_back(menu->gameObject()->Name());
    std::vector<std::string> listed;
    for (const auto& name : scene["layouts"])
        if (name != "GameUi" && name != "LevelUi" && name != "Alert") listed.push_back(name);
    EXPECT_EQ(menus, listed);

    // The fields the layouts give: the settings menu pauses the game, the home menu does not.
    EXPECT_TRUE(game.Menu<SettingsMenu>()->isPause);
    EXPECT_FALSE(game.Menu<HomeMenu>()->isPause);
    // The HUD and the alert line wired themselves from their layouts.
    EXPECT_NE(GameUi::Instance()->scoreText, nullptr);
    EXPECT_NE(AlertControl::Instance()->alertText, nullptr);
    EXPECT_EQ(AlertControl::Instance()->gameObject()->Name(), "Alert");
    // Behaviours deeper in a layout, with their own fields.
    GameObject* tip = FindDescendant(game.Menu<HomeMenu>()->gameObject(), "StoryBtnTip");
    ASSERT_NE(tip, nullptr);
    ASSERT_NE(tip->GetBehaviour<ScaleAnim>(), nullptr);
    EXPECT_FLOAT_EQ(tip->GetBehaviour<ScaleAnim>()->scaleRange.x, 0.85f);
}

TEST(UiScene, ALayoutNamingAnUnknownBehaviourOrABadFieldIsAConfigurationError) {
    test::MenuTestApp game;
    Scene& scene = game.app->GetScene();
    struct Case {
        const char* behaviours;
        const char* mentions;
    };
    for (Case c : {Case{R"([{"type": "NoSuchMenu"}])", "NoSuchMenu"},
                   Case{R"([{"type": "ScaleAnim", "fields": {"scaleRange": [2, 1]}}])", "scaleRange"}}) {
        auto layout = nlohmann::json::parse(std::string(R"({"type": "Panel", "name": "Broken", "behaviours": )") +
                                            c.behaviours + "}");
        try {
            UiLayout::Build(scene, layout, "Broken.json");
            ADD_FAILURE() << "no error for " << c.behaviours;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("Broken.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace fm
