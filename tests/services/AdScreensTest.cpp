// Writes pictures of the reward screens to the temporary folder (floatmere_ads_*.png), for looking at.
#include <gtest/gtest.h>

#include <filesystem>

#include "../menus/MenuTestApp.h"
#include "data/EnergyControl.h"
#include "engine/WallClock.h"
#include "engine/gfx/Presentation.h"
#include "engine/widgets/UiButton.h"
#include "game/control/GameControl.h"
#include "sdk/DesktopShareSheet.h"
#include "sdk/LocalAdSdk.h"
#include "services/AdSdkControl.h"
#include "services/AdvPopupMenu.h"
#include "services/ShareControl.h"
#include "screens/GameModeMenu.h"
#include "screens/HomeMenu.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

TEST(AdScreens, PicturesOfTheOfferTheAdvertisementTheShareDialogAndTheUsedUpNote) {
    // The clock is pinned before the game is built and stays put, so the intervals the popup
    // measures do not depend on how long the pictures take.
    WallClock::SetForTest(1'800'000'000);
    test::TempDir dir;
    test::MenuTestApp game(nullptr, true);
    AdSdkControl* ads = AdSdkControl::Instance();
    // The game starts its own advertising first; swapping the SDK waits until that start is over.
    ASSERT_TRUE(test::RunUntil(*game.app, [ads] { return ads->IsInitialised(); }));
    LocalAdSettings settings;
    settings.initDelay = 0.1;
    settings.loadDelay = 0.1;
    settings.rewardSeconds = 4;
    // Without auto close the advertisement stays up after its 4 seconds. At 60 frames a second
    // "phase" is taken about 1 second in and "phase_watched" after 260 frames, about 4.3 seconds,
    // when it has been watched but still needs ClosePhase.
    settings.autoClose = false;
    ads->SetSdk(std::make_unique<LocalAdSdk>(settings));
    game.app->GetScheduler().Spawn(ads->Init(false));
    ShareControl::Instance()->SetShareSheet(std::make_unique<DesktopShareSheet>(dir.Path()), dir.Path());
    // Half a second covers the 0.1 second start and the 0.1 second load that follows it.
    game.Frames(30);
    auto shot = [&](const std::string& name, int frames) {
        game.Frames(frames);
        fs::path file = fs::temp_directory_path() / ("floatmere_ads_" + name + ".png");
        EXPECT_TRUE(SaveScreenshot(*game.app, file)) << file;
    };
    GameData* data = GameData::Instance();
    // The energy is set both in the control and in the data.
    EnergyControl::Instance()->energy = 2;
    data->UpdateEnergy(2);
    auto* popup = game.Menu<AdvPopupMenu>();
    popup->ShowRingAdv();
    shot("offer_ring_video", 60);
    popup->videoBtn->Click();
    shot("phase", 60);
    shot("phase_watched", 200);
    ads->LocalStandIn()->ClosePhase();
    shot("refilled", 10);

    data->UpdateGuideState(true);
    game.Menu<HomeMenu>()->StartGame();
    game.Menu<GameModeMenu>()->EnterEndless();
    game.Frames(300);
    GameControl::Instance()->GetScore(150, 3);
    GameControl::Instance()->GameWillOver(4);
    game.Frames(60);
    popup->ShowReviveAdv();  // a video was just watched: the share is offered
    shot("offer_revive_share", 30);
    popup->shareBtn->Click();
    shot("share_dialog", 10);
    ShareControl::Instance()->DesktopSheet()->Finish();
    game.Frames(5);

    // Ten videos and three shares use up both ways to a reward, so the popup has only its note to
    // show.
    data->showVideoCount = 10;
    data->todayShareCount = 3;
    popup->Hide();
    popup->ShowReviveAdv();
    shot("exhausted", 10);
    // The pinned time is static and would outlast this test, so it is taken away again.
    WallClock::SetForTest(std::nullopt);
}

}  // namespace
}  // namespace fm
