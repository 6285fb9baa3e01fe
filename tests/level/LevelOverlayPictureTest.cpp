// Pictures of the level overlay at 540 x 960 in the temporary folder (floatmere_level_*.png), for
// looking at, and the checks that it wires itself from its layout and every text fits its box.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/GameDatabase.h"
#include "engine/Log.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameControl.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelConfig.h"
#include "level/LevelControl.h"
#include "data/GameData.h"
#include "level/LevelOverlay.h"
#include "menus/MenuTestApp.h"
#include "menus/TextFit.h"
#include "ui/UiMenuBase.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

struct LevelOverlayPictures : ::testing::Test {
    test::MenuTestApp game{nullptr, true};
    LevelControl* level = LevelControl::Instance();
    LevelOverlay* overlay = LevelOverlay::Instance();

    // A run of `levels` normal levels with the first initial skill, as --level starts one.
    void StartRun(int levels, bool boss = false) {
        for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
        GameData::Instance()->isBossGuide = true;  // a player who has met the boss: no card over the bar
        level->Init();
        level->AddInitSkill(GameDatabase::Instance()->GetData<InitSkillConfigData>()->skills.front());
        level->UpdateLevelTotal(levels);
        if (boss) level->Config()->NextLevel();
        GameControl* control = GameControl::Instance();
        control->currentGameMode = ConfigData::GameMode::LevelMode;
        control->GameInit();
        control->GameStart();
    }
    void Shot(const std::string& name) {
        game.Frames(1);
        fs::path file = fs::temp_directory_path() / ("floatmere_level_" + name + test::MenuTestApp::ShotSuffix() + ".png");
        EXPECT_TRUE(SaveScreenshot(*game.app, file)) << file;
        test::ForEach(overlay->gameObject(), [&](GameObject* o) {
            auto* text = o->GetBehaviour<UiText>();
            if (!text || !o->ActiveInHierarchy()) return;
            for (float scale : {0.5f, 1.0f}) EXPECT_EQ(test::Overflow(*text, scale), "") << name << ": " << o->Name();
        });
    }
    static std::string Text(UiText* t) { return t ? t->text : "(none)"; }
};

TEST_F(LevelOverlayPictures, TheOverlayThroughALevelAndTheBossCountdown) {
    ASSERT_NE(overlay->hpText, nullptr) << "the overlay finds its widgets in its layout";
    ASSERT_NE(overlay->bossHpSlideFillImg, nullptr);
    EXPECT_FALSE(overlay->uiContainer->ActiveSelf()) << "hidden until a level starts";

    StartRun(10);
    game.Frames(8 * 60 + 30);
    EXPECT_TRUE(overlay->uiContainer->ActiveInHierarchy());
    EXPECT_EQ(Text(overlay->hpText), std::to_string(level->Hp()));
    EXPECT_FALSE(overlay->armorTextObj->ActiveSelf()) << "no armor, no badge";
    EXPECT_EQ(Text(overlay->countdownText), "52");
    Shot("full");

    level->UpdateArmor(3);
    EXPECT_TRUE(overlay->armorTextObj->ActiveSelf());
    EXPECT_EQ(Text(overlay->armorText), "3");
    Shot("armor");

    level->UpdateArmor(-3);
    level->UpdateHp(2 - level->Hp());
    EXPECT_TRUE(overlay->IsLifeDangerShown());
    Shot("danger");
    GameControl::Instance()->GameOver();

    StartRun(1, true);
    game.Frames(static_cast<int>(17.5f * 60));
    EXPECT_TRUE(overlay->IsBossWarningShown());
    EXPECT_EQ(Text(overlay->countdownText), "3");
    Shot("boss_warning");

    Log::StartCapture();
    game.Frames(3 * 60);
    Log::StopCapture();
    EXPECT_FALSE(overlay->countdownObj->ActiveSelf());
    EXPECT_TRUE(overlay->bossHpObj->ActiveSelf());
    level->UpdateBossHp(250, 0.625f, 1);
    EXPECT_EQ(Text(overlay->bossHpText), "250");
    // A hit shows as a bite out of the bar: the light strip stays where the life was, then follows it.
    EXPECT_FLOAT_EQ(overlay->BossHpLag(), 1.0f);
    Shot("boss_bar");
    game.Frames(12);
    EXPECT_FLOAT_EQ(overlay->BossHpLag(), 1.0f) << "held for a moment";
    game.Frames(3 * 60);
    EXPECT_FLOAT_EQ(overlay->BossHpLag(), 0.625f) << "then down to the life";
}

}  // namespace
}  // namespace fm
