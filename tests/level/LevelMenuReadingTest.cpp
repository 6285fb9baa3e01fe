// Every text of the level menus fits its box and reads against what is drawn behind it (4.5:1,
// measured from the drawn frame), on both phone sizes: preparation, reward after a win (affordable and unaffordable offers, an
// open equipment panel) and after a loss, result after a win and after a loss, every help page and the
// run's statistics.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/PondDemo.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/gfx/Presentation.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "level/LevelConfig.h"
#include "level/LevelConfigMenu.h"
#include "level/LevelControl.h"
#include "level/LevelGameOverMenu.h"
#include "level/LevelGuideMenu.h"
#include "level/LevelInitMenu.h"
#include "level/LevelRewardMenu.h"
#include "level/UiEquipItem.h"
#include "level/UiUpgradeSkillItem.h"
#include "menus/Contrast.h"
#include "menus/MenuTestApp.h"
#include "menus/TextFit.h"
#include "meta/FishRewardMenu.h"
#include "ui/AlertControl.h"
#include "screens/GameModeMenu.h"

namespace fm {
namespace {

struct Size {
    int w, h;
};

class LevelMenuReading : public ::testing::TestWithParam<Size> {
protected:
    test::MenuTestApp game{nullptr, true, true, GetParam().w, GetParam().h};
    LevelControl* level = LevelControl::Instance();

    void SetUp() override {
        GameData::Instance()->isGuide = true;
        game.app->GetScheduler().Spawn(PondDemo::AddWater(nullptr));
        for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
        game.Frames(2);
    }

    // The fish menu and the alert line are measured where they are made; here they would only cover.
    void Check(const std::string& screen, UiMenuBase* menu, int frames = 60) {
        game.Frames(frames);
        if (auto* fish = game.Menu<FishRewardMenu>(); fish->IsShow()) fish->Hide();
        AlertControl::Instance()->gameObject()->SetActive(false);
        game.Frames(2);
        int measured = 0;
        test::ForEach(menu->gameObject(), [&](GameObject* o) {
            auto* text = o->GetBehaviour<UiText>();
            if (!text || !text->Enabled() || !o->ActiveInHierarchy() || text->text.empty() || text->color.a < 0.95f) return;
            EXPECT_EQ(test::Overflow(*text, 1.0f), "") << screen << ": " << o->Name() << " \"" << text->text << "\"";
            double ratio = test::TextContrast(*game.app, *text);
            if (ratio == 0) return;  // covered or off screen
            ++measured;
            EXPECT_GE(ratio, 4.5) << screen << ": " << o->Name() << " \"" << text->text << "\"";
        });
        EXPECT_GT(measured, 0) << screen;
        std::string name = screen;
        for (char& c : name) if (c == ' ' || c == ',') c = '_';
        SaveScreenshot(*game.app, std::filesystem::temp_directory_path() / ("floatmere_levelread_" + std::to_string(GetParam().h) + "_" + name + test::MenuTestApp::ShotSuffix() + ".png"));
        AlertControl::Instance()->gameObject()->SetActive(true);
    }
    void StartRun() {
        auto* mode = game.Menu<GameModeMenu>();
        mode->Show();
        mode->EnterLevel();
        game.Frames(10);
        Check("preparation", game.Menu<LevelInitMenu>(), 30);
        game.Menu<LevelInitMenu>()->EnterLevel();
        game.Frames(2);
    }
};

TEST_P(LevelMenuReading, EveryLevelMenuReads) {
    StartRun();
    level->AddEquip("ShootRingEquip", 0);
    level->UpdateMoney(40);  // some offers affordable, some not
    level->GameWin();
    auto* reward = game.Menu<LevelRewardMenu>();
    Check("reward after a win", reward);
    ASSERT_FALSE(reward->equipItems.empty());
    reward->equipItems[0]->btn->Click();
    Check("reward, equipment panel", reward, 2);
    reward->UnSelectEquip();

    reward->configBtn->Click();
    Check("statistics", game.Menu<LevelConfigMenu>(), 20);
    game.Menu<LevelConfigMenu>()->Hide();
    auto* guide = game.Menu<LevelGuideMenu>();
    guide->Show();
    for (int page = 1; page <= guide->pageCount; ++page) {
        Check("help page " + std::to_string(page), guide, 5);
        guide->NextPage();
    }
    guide->Hide();

    reward->Hide();
    level->GameInit();
    level->GameFail();
    Check("reward after a loss", reward);
    reward->ToReviveLevel();
    game.Frames(2);
    level->GameFail();
    Check("result after a loss", game.Menu<LevelGameOverMenu>(), 90);

    game.Menu<LevelGameOverMenu>()->Hide();
    StartRun();
    level->Config()->UpdateField("levelIndex", static_cast<float>(level->Config()->LevelIndexTotal()));
    level->Config()->NextLevel();  // the boss level
    level->GameWin();
    Check("result after a win", game.Menu<LevelGameOverMenu>(), 90);
}

INSTANTIATE_TEST_SUITE_P(Phones, LevelMenuReading, ::testing::Values(Size{540, 960}, Size{540, 1170}),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

}  // namespace
}  // namespace fm
