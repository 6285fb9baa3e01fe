// Every place of the game that offers a reward for an advertisement, clicked through to the advertisement's
// end: the starts that need energy open the refill, and its video refills; the interstitial's offers pay
// once their advertisement has been shown.
#include <algorithm>
#include <functional>

#include "AdsFixture.h"
#include "data/EnergyControl.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "level/LevelControl.h"
#include "level/LevelConfig.h"
#include "level/LevelInitMenu.h"
#include "level/LevelMenu.h"
#include "level/LevelRewardMenu.h"
#include "meta/FishRewardMenu.h"
#include "meta/FreeFishMenu.h"
#include "screens/GameModeMenu.h"
#include "screens/HomeMenu.h"
#include "screens/LeisureMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

using test::kNow;

// Both tests below run all their cases inside one game, so what a case leaves behind (open menus,
// energy, fish, a used advertisement) is still there for the next. The helpers bring the game back
// to a known starting point without building a new one.
struct RewardEntries : test::AdsFixture {
    RewardEntries() { data->isGuide = true; }  // no tutorial in these runs

    void CloseEveryMenu() {
        for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
    }
    // Enters a level by way of the mode menu. The ten frames run before the menu is handed back,
    // so a caller clicks on it after the game has moved on from EnterLevel.
    LevelInitMenu* OpenLevelPreparation() {
        auto* mode = game.Menu<GameModeMenu>();
        mode->Show();
        mode->EnterLevel();
        game.Frames(10);
        return game.Menu<LevelInitMenu>();
    }
    // Frames until the interstitial that the offers need is loaded.
    void InterstitialIn() {
        adv->LoadUnlockStoryAd();
        // The pointer is tested before IsReady because there may be no advertisement object yet.
        // ASSERT_TRUE returns from this helper alone, not from the test: if the wait runs out, the
        // case still goes on and its own Phase() check decides.
        ASSERT_TRUE(test::RunUntil(*game.app, [this] { return ads->_unlockStoryIntAd && ads->_unlockStoryIntAd->IsReady(); }, 120));
    }
};

TEST_F(RewardEntries, EveryStartWithoutEnergyOffersTheRefillAndItsVideoRefills) {
    StartAds();
    // The functions look their menus up when they run, not when the table is built, so a case
    // works on the state left by the reset at the top of the loop.
    struct Case {
        const char* name;
        std::function<void()> start;
    } cases[] = {
        {"the mode menu's endless game", [this] {
             game.Menu<HomeMenu>()->StartGame();
             game.Menu<GameModeMenu>()->EnterEndless();
         }},
        {"the leisure setup", [this] {
             game.Menu<HomeMenu>()->StartGame();
             game.Menu<GameModeMenu>()->leisureModeBtn->Click();
             game.Menu<LeisureMenu>()->StartGame();
         }},
        {"the level preparation", [this] { OpenLevelPreparation()->EnterLevel(); }},
        {"the level list", [this] {
             game.Menu<LevelMenu>()->Show();
             game.Menu<LevelMenu>()->ChooseLevel(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseEveryMenu();
        // The case before ended with 15 energy from its video. Without this reset the next start
        // would begin with that energy instead of none.
        EnergyControl::Instance()->energy = 0;
        data->UpdateEnergy(0);
        data->showVideoTime = kNow - 100000;  // the video is past its interval
        c.start();
        game.Frames(10);  // the offer asks for a fresh video
        ASSERT_TRUE(Popup()->IsShow());
        EXPECT_TRUE(Active(Popup()->ringAdvContainer));
        ASSERT_TRUE(Active(Popup()->videoBtn->gameObject()));
        Popup()->videoBtn->Click();
        ASSERT_TRUE(sdk->Phase());
        WatchToTheEnd();
        // Energy stood at zero when the start was pressed, so the whole 15 comes from the video.
        EXPECT_EQ(data->energy, 15);
        EXPECT_FALSE(Popup()->IsShow());
    }
}

TEST_F(RewardEntries, EveryInterstitialOfferPaysOnceItsAdvertisementHasBeenShown) {
    StartAds();
    struct Case {
        const char* name;
        std::function<void()> press;
        std::function<bool()> paid;
    };
    int fish = 0;
    Case cases[] = {
        {"the fish doubling", [&] {
             fish = data->FishCount();
             FishRewardMenu::Offer(5);
             game.Menu<FishRewardMenu>()->doubleRewardBtn->Click();
         }, [&] { return data->FishCount() == fish + 10; }},
        {"the daily free fish", [&] {
             fish = data->FishCount();
             data->lastGetFreeFishTime = 0;
             game.Menu<FreeFishMenu>()->Show();
             game.Menu<FreeFishMenu>()->fishRewardBtn->Click();
         }, [&] { return data->FishCount() > fish && data->lastGetFreeFishTime != 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseEveryMenu();
        InterstitialIn();
        c.press();
        ASSERT_TRUE(sdk->Phase()) << "no advertisement was shown";
        EXPECT_FALSE(c.paid()) << "paid before the advertisement";
        WatchToTheEnd();
        EXPECT_TRUE(c.paid());
    }
}

// The level mode's two offers are rewarded videos of their own kinds, offered like the revive: the video
// while one is left, and their reward once the video was watched and closed.
TEST_F(RewardEntries, TheLevelOffersPayThroughTheirOwnRewardVideos) {
    StartAds();
    LevelControl* level = LevelControl::Instance();
    struct Case {
        const char* name;
        const char* tip;
        const char* reward;
        std::function<void()> press;
        std::function<bool()> paid;
    } cases[] = {
        {"the level's all skills", "获得所有初始配置", "reward: LevelMode_GetAllSkill",
         [&] { OpenLevelPreparation()->getAllBtn->Click(); }, [&] { return game.Menu<LevelInitMenu>()->isSelectAllSkill; }},
        {"the level revive", "复活并继续挑战关卡", "reward: LevelMode_Revive",
         [&] {
             OpenLevelPreparation()->EnterLevel();
             game.Frames(2);
             level->GameFail();
             game.Frames(60);
             game.Menu<LevelRewardMenu>()->reviveBtn->Click();
         },
         [&] { return level->Config()->ReviveCount() == 1 && !level->IsLevelOver(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseEveryMenu();
        data->showVideoTime = kNow - 100000;  // the video is past its interval
        Log::StartCapture();
        c.press();
        game.Frames(10);  // the offer asks for its video
        ASSERT_TRUE(Popup()->IsShow());
        EXPECT_EQ(Popup()->advTipText->text, c.tip);
        ASSERT_TRUE(Active(Popup()->videoBtn->gameObject()));
        Popup()->videoBtn->Click();
        ASSERT_TRUE(sdk->Phase()) << "no video was shown";
        EXPECT_FALSE(c.paid()) << "paid before the video";
        WatchToTheEnd();
        game.Frames(2);
        std::vector<std::string> lines = Log::StopCapture();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(c.reward) != std::string::npos; }));
        EXPECT_TRUE(c.paid());
        EXPECT_FALSE(Popup()->IsShow());
    }
    EXPECT_EQ(data->showVideoCount, 2) << "each counts as a video";
}

}  // namespace
}  // namespace fm
