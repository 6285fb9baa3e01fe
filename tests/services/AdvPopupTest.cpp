#include "AdsFixture.h"
#include "data/EnergyControl.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "game/bodies/DuckBall.h"
#include "game/control/GameControl.h"
#include "game/pond/BallControl.h"
#include "meta/FishRewardMenu.h"
#include "services/AdPhaseMenu.h"
#include "screens/GameModeMenu.h"
#include "screens/GameOverMenu.h"
#include "screens/HomeMenu.h"

namespace fm {
namespace {

using test::kNow;
using Type = AdvControl::RewardVideoType;

struct AdvPopup : test::AdsFixture {};

TEST_F(AdvPopup, OffersTheVideoWhileVideosAreLeftAndTheIntervalHasPassedElseTheShare) {
    StartAds();
    // The limits are 10 videos and 300 seconds, the latter inclusive. With 9 watched and exactly
    // 300 seconds gone the video is offered and the text says 1 left; at 299 seconds the share
    // takes its place. With 10 watched no wait brings the video back.
    struct Case {
        int videosWatched;
        int64_t secondsSinceLast;
        bool video;
    } cases[] = {{0, 100000, true}, {9, 300, true}, {9, 299, false}, {3, 0, false}, {10, 100000, false}};
    for (const Case& c : cases) {
        data->showVideoCount = c.videosWatched;
        data->showVideoTime = kNow - c.secondsSinceLast;
        Popup()->ShowRingAdv();
        SCOPED_TRACE(testing::Message() << c.videosWatched << " videos, last " << c.secondsSinceLast << " s ago");
        EXPECT_EQ(Active(Popup()->videoBtn->gameObject()), c.video);
        EXPECT_EQ(Active(Popup()->shareBtn->gameObject()), !c.video);
        if (c.video) {
            EXPECT_EQ(Popup()->videoCountText->text, std::to_string(10 - c.videosWatched));
        }
        EXPECT_TRUE(Active(Popup()->container));
        EXPECT_FALSE(Active(Popup()->exhaustObj));
        // Closing by the button also leaves the popup hidden for the next case.
        Popup()->closeBtn2->Click();
        EXPECT_FALSE(Popup()->IsShow());
    }
}

TEST_F(AdvPopup, TheRingAndReviveOffersShowTheirOwnPart) {
    StartAds();
    // The two offers share one popup, so showing the second must also switch off the part that the
    // first one switched on.
    Popup()->ShowRingAdv();
    EXPECT_TRUE(Active(Popup()->ringAdvContainer));
    EXPECT_FALSE(Active(Popup()->reviveAdvContainer));
    EXPECT_EQ(Popup()->ringCountText->text, "+15");
    EXPECT_EQ(Popup()->advMode, Type::Ring);
    Popup()->Hide();
    Popup()->ShowReviveAdv();
    EXPECT_FALSE(Active(Popup()->ringAdvContainer));
    EXPECT_TRUE(Active(Popup()->reviveAdvContainer));
    EXPECT_EQ(Popup()->advTipText->text, "复活溺水旱鸭子");
    EXPECT_EQ(Popup()->advMode, Type::Revive);
}

TEST_F(AdvPopup, WithEveryVideoAndTodaysSharesUsedOnlyTheNoteShowsAndNoVideoIsAskedFor) {
    // The counts are used up before the advertising starts, so neither the start nor the offer has
    // a reason to ask for a ring video, and the pointer checked below stays null.
    data->showVideoCount = 10;
    data->todayShareCount = 3;
    StartAds();
    Popup()->ShowRingAdv();
    EXPECT_TRUE(Popup()->IsShow());
    EXPECT_FALSE(Active(Popup()->container));
    EXPECT_TRUE(Active(Popup()->exhaustObj));
    EXPECT_EQ(ads->_ringRewardAd, nullptr);
    // The close button stays, so the note is never a dead end.
    EXPECT_TRUE(Active(Popup()->closeBtn2->gameObject()));
    // Videos used up but a share left today: the share is offered.
    data->todayShareCount = 2;
    // The offer is chosen when the popup is shown, so it is hidden and shown again to take up the
    // changed share count.
    Popup()->Hide();
    Popup()->ShowRingAdv();
    EXPECT_TRUE(Active(Popup()->container));
    EXPECT_TRUE(Active(Popup()->shareBtn->gameObject()));
}

TEST_F(AdvPopup, AVerifiedRingVideoAddsFifteenRingsOnceCountsOnceAndClosesThePopup) {
    StartAds();
    // The reward is measured against the energy at the start, which keeps the test independent of
    // the starting amount.
    int energy = EnergyControl::Instance()->energy;
    Popup()->ShowRingAdv();
    Popup()->videoBtn->Click();
    ASSERT_TRUE(sdk->Phase());
    // The advertisement exists right after the click; the menu that draws it is given two frames
    // to appear.
    game.Frames(2);
    EXPECT_TRUE(game.Menu<AdPhaseMenu>()->IsShow());
    WatchToTheEnd();
    game.Frames(5);
    EXPECT_EQ(EnergyControl::Instance()->energy, energy + 15);
    EXPECT_EQ(data->showVideoCount, 1);
    EXPECT_EQ(data->showVideoTime, kNow);
    // The count must also be in the stored preferences, or a restart would hand the watched video
    // back.
    EXPECT_EQ(game.app->Prefs().GetInt(GameData::SHOWVIDEOCOUNT), 1);
    EXPECT_FALSE(Popup()->IsShow());
    EXPECT_FALSE(game.Menu<AdPhaseMenu>()->IsShow());
    // This flag marks the loaded video as spent. The next offer sees it, asks for a new video and
    // clears it, which is checked after the clock has moved on by the 300 seconds of the interval.
    EXPECT_TRUE(ads->isRingRewardAdOver);
    // The next offer loads a fresh video; the surplus shown has fallen by one.
    WallClock::SetForTest(kNow + 300);
    Popup()->ShowRingAdv();
    EXPECT_FALSE(ads->isRingRewardAdOver);
    EXPECT_EQ(Popup()->videoCountText->text, "9");
}

TEST_F(AdvPopup, AnUnverifiedVideoGrantsNothingButIsConsumed) {
    LocalAdSettings settings = test::FastAds();
    settings.verified = false;
    StartAds(settings);
    int energy = EnergyControl::Instance()->energy;
    Popup()->ShowRingAdv();
    Popup()->videoBtn->Click();
    WatchToTheEnd();
    EXPECT_EQ(EnergyControl::Instance()->energy, energy);
    // A video without a reward does not use up one of the ten, yet it is spent and cannot be shown
    // twice. The popup stays open, since only a grant closes it.
    EXPECT_EQ(data->showVideoCount, 0);
    EXPECT_TRUE(ads->isRingRewardAdOver);
    EXPECT_TRUE(Popup()->IsShow());
}

TEST_F(AdvPopup, AShowBeforeTheSdkIsReadyOrBeforeTheVideoIsLoadedLogsAndGrantsNothing) {
    LocalAdSettings settings = test::FastAds();
    // UseSdk is called directly because StartAds would wait for the start, which this delay puts
    // off for 100 seconds. The first request therefore meets an SDK that is not ready.
    settings.initDelay = 100;
    UseSdk(settings);
    Log::StartCapture();
    adv->PlayRewardVideoAd(Type::Ring, [] { FAIL() << "nothing may be granted"; });
    auto lines = Log::StopCapture();
    EXPECT_TRUE(test::Logged(lines, "I [AdSdk] 广告SDK还未初始化,请先初始化"));
    EXPECT_TRUE(test::Logged(lines, "I alert: 视频还没准备好，请稍后再试"));

    // Ready, but the video is still loading.
    sdk->Settings().loadDelay = 50;
    // The limit of 6060 frames is 101 seconds, just beyond the 100 second start. The load delay
    // was raised before the start ends, so the videos asked for then need 50 seconds, and five
    // frames later the revive video exists but is not ready.
    ASSERT_TRUE(test::RunUntil(*game.app, [this] { return ads->IsInitialised(); }, 101 * 60));
    game.Frames(5);
    ASSERT_TRUE(ads->_reviveRewardAd);
    Log::StartCapture();
    adv->PlayRewardVideoAd(Type::Revive, [] { FAIL() << "nothing may be granted"; });
    lines = Log::StopCapture();
    EXPECT_TRUE(test::Logged(lines, "E [AdSdk] 未加载好复活视频,无法播放!"));
    EXPECT_FALSE(sdk->Phase());
    EXPECT_EQ(data->showVideoCount, 0);
}

TEST_F(AdvPopup, AFailedLoadIsLoggedWithItsCodeAndAskedForAgainAtTheNextOffer) {
    LocalAdSettings settings = test::FastAds();
    settings.fill = false;
    settings.failCode = 40020;
    settings.failMessage = "";
    // The capture begins before StartAds, because the first loads are asked for and fail inside
    // it. An empty message is logged as NULL.
    Log::StartCapture();
    StartAds(settings);
    auto lines = Log::StopCapture();
    EXPECT_TRUE(test::Logged(lines, "E [AdSdk] 加载激励视频错误! 错误 code: 40020 message: NULL"));
    EXPECT_TRUE(test::Logged(lines, "E [AdSdk] 加载插屏广告错误! 错误 code: 40020 message: NULL"));
    sdk->Settings().fill = true;
    // A failed load is not final: showing the offer asks again. Ten frames are enough for the 0.1
    // second load, which takes 6.
    Popup()->ShowRingAdv();
    game.Frames(10);
    EXPECT_TRUE(ads->_ringRewardAd->IsReady());
}

TEST_F(AdvPopup, TheRewardNameRoutesTheVerificationToItsKind) {
    StartAds();
    struct Case {
        const char* name;
        // A pointer to member lets one loop set and read the four flags, each of which belongs to
        // one kind of video.
        bool AdSdkControl::*consumed;
    } cases[] = {{"Revive", &AdSdkControl::isReviveRewardAdOver},
                 {"Ring", &AdSdkControl::isRingRewardAdOver},
                 {"LevelMode_GetAllSkill", &AdSdkControl::isLevelModeGetAllSkillAdOver},
                 {"LevelMode_Revive", &AdSdkControl::isLevelModeReviveAdOver}};
    int granted = 0;
    // Set once and expected to run four times, so the callback must survive a grant and is not
    // cleared by it.
    adv->playCallback = [&granted] { ++granted; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Case& other : cases) ads->*other.consumed = false;
        ads->PlayRewardVideoAdOver(true, c.name, 1);
        // Comparing addresses makes the expectation true for the current case alone: "Ring" must
        // set the ring flag and leave the other three false.
        for (const Case& other : cases) EXPECT_EQ(ads->*other.consumed, &other == &c);
    }
    EXPECT_EQ(granted, 4);
    EXPECT_EQ(data->showVideoCount, 4);
    // A name that belongs to no kind grants nothing and does not count as a video, even though it
    // arrives as verified.
    ads->PlayRewardVideoAdOver(true, "Fish", 1);
    EXPECT_EQ(granted, 4);
    EXPECT_EQ(data->showVideoCount, 4);
}

TEST_F(AdvPopup, EnergyPlusOnHomeOpensTheRefillAndAtFullEnergyOnlyTheAlert) {
    StartAds();
    HomeMenu* home = game.Menu<HomeMenu>();
    home->ringBtn->Click();
    EXPECT_FALSE(Popup()->IsShow());  // 5 of 5
    EnergyControl::Instance()->energy = 2;
    data->UpdateEnergy(2);
    home->ringBtn->Click();
    ASSERT_TRUE(Popup()->IsShow());
    Popup()->videoBtn->Click();
    WatchToTheEnd();
    // 2 and 15 make 17: the refill is added in full and is not cut off at the 5 that count as full
    // energy.
    EXPECT_EQ(data->energy, 17);
    EXPECT_EQ(home->energyText->text, "17");
}

TEST_F(AdvPopup, ReviveContinuesTheEndlessGameWithEveryDucksLifeRestored) {
    StartAds();
    GameControl* control = GameControl::Instance();
    data->UpdateGuideState(true);  // a plain game, not the tutorial
    game.Menu<HomeMenu>()->StartGame();
    game.Menu<GameModeMenu>()->EnterEndless();
    ASSERT_TRUE(control->IsRun());
    game.Frames(600);
    // The score is set directly, high enough for the game-over menu to offer a revive, and the end
    // is called by hand. No duck has drowned here; the test with a real drowning comes further
    // down.
    control->score = 150;
    control->GameWillOver(1);
    auto* over = game.Menu<GameOverMenu>();
    ASSERT_TRUE(over->IsShow());
    ASSERT_TRUE(Active(over->reviveContainer));
    over->reviveBtn->Click();
    ASSERT_TRUE(Popup()->IsShow());
    Popup()->videoBtn->Click();
    WatchToTheEnd();
    std::vector<DuckBall*> ducks = BallControl::Instance()->DuckBalls();
    ASSERT_FALSE(ducks.empty());
    // Checked directly after the advertisement ends, so hardly any of the restored life can have
    // run out; the tolerance is a tenth of a second.
    for (DuckBall* duck : ducks) EXPECT_NEAR(duck->currentLifeTime, duck->LifeTime, 0.1f);
    EXPECT_FALSE(Popup()->IsShow());
    EXPECT_FALSE(over->IsShow());
    EXPECT_TRUE(control->IsRun());
    EXPECT_EQ(control->reviveCount, 1);
    EXPECT_EQ(data->showVideoCount, 1);
}


// Ends an endless game above 100 points, halted under the game-over offer with the drowned duck.
GameOverMenu* EndAnEndlessGame(test::MenuTestApp& game) {
    GameControl* control = GameControl::Instance();
    GameData::Instance()->UpdateGuideState(true);
    game.Menu<HomeMenu>()->StartGame();
    game.Menu<GameModeMenu>()->EnterEndless();
    game.Frames(600);
    control->score = 150;
    // The first duck is left 0.05 seconds of life, about three frames, so it drowns by the game's
    // own rules. This needs a duck in the pond, which the 600 frames before it are there to bring.
    BallControl::Instance()->DuckBalls().front()->SetLifeTime(0.05f);
    auto* over = game.Menu<GameOverMenu>();
    test::RunUntil(*game.app, [over] { return over->IsShow(); }, 120);
    game.Frames(60);
    return over;
}

// An advertisement closed over a halted game (a revive video not verified, the fish doubling's
// interstitial) leaves the game halted under its offer: it does not start the drowned game again.
TEST_F(AdvPopup, AnAdvertisementClosedOverTheGameOverOfferLeavesTheGameHalted) {
    struct Case {
        const char* name;
        bool verified;
        bool fishDoubling;
    } cases[] = {{"revive video not verified", false, false}, {"fish doubling", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalAdSettings settings = test::FastAds();
        settings.verified = c.verified;
        StartAds(settings);
        GameOverMenu* over = EndAnEndlessGame(game);
        ASSERT_TRUE(over->IsShow());
        Log::StartCapture();
        if (c.fishDoubling) {
            // The fish doubling plays its interstitial straight from its own button, while the
            // revive goes through the popup first.
            FishRewardMenu::Offer(5);
            auto* fish = game.Menu<FishRewardMenu>();
            ASSERT_TRUE(Active(fish->doubleRewardBtn->gameObject()));
            fish->doubleRewardBtn->Click();
        } else {
            over->reviveBtn->Click();
            Popup()->videoBtn->Click();
        }
        ASSERT_TRUE(sdk->Phase());
        WatchToTheEnd();
        // One second is long enough for a wrongly restarted game to end again, as its duck has no
        // life left. That second end would write a "game over" line, which the loop below looks
        // for.
        game.Frames(60);
        auto lines = Log::StopCapture();
        EXPECT_FALSE(GameControl::Instance()->IsRun());
        EXPECT_TRUE(over->IsShow());
        for (const std::string& line : lines) EXPECT_EQ(line.find("game over"), std::string::npos) << "the halted game started again: " << line;
        // Leaves the halted game, so that the next case can start one of its own.
        over->backBtn->Click();
    }
}

// In a window the advertisement stays until the player closes it; the revive it paid for starts the
// game only then, so no duck's life runs out behind the advertisement.
TEST_F(AdvPopup, TheRevivedGameStartsWhenThePlayerClosesTheAdvertisement) {
    LocalAdSettings settings = test::FastAds();
    settings.autoClose = false;
    StartAds(settings);
    GameOverMenu* over = EndAnEndlessGame(game);
    over->reviveBtn->Click();
    Popup()->videoBtn->Click();
    // Watched to the end is not the same as closed: the one second video is over well within the
    // 300 frames, but the advertisement stays up until ClosePhase.
    ASSERT_TRUE(test::RunUntil(*game.app, [this] { return sdk->Phase() && sdk->Phase()->WatchedToEnd(); }, 300));
    game.Frames(600);  // the player looks at the finished advertisement for ten seconds
    EXPECT_FALSE(GameControl::Instance()->IsRun()) << "the game ran behind the advertisement";
    ASSERT_TRUE(sdk->ClosePhase());
    game.Frames(1);
    EXPECT_TRUE(GameControl::Instance()->IsRun());
    EXPECT_FALSE(over->IsShow());
    // A life that had been running during the ten seconds behind the advertisement would be far
    // below this half second of tolerance.
    for (DuckBall* duck : BallControl::Instance()->DuckBalls()) EXPECT_GT(duck->currentLifeTime, duck->LifeTime - 0.5f);
}

// The revive after a real drowning: the drowned duck swims on with its life restored, and the game
// does not end again at once.
TEST_F(AdvPopup, AReviveAfterARealDrowningGoesOn) {
    StartAds();
    GameControl* control = GameControl::Instance();
    data->UpdateGuideState(true);
    game.Menu<HomeMenu>()->StartGame();
    game.Menu<GameModeMenu>()->EnterEndless();
    ASSERT_TRUE(control->IsRun());
    game.Frames(600);
    ASSERT_FALSE(BallControl::Instance()->DuckBalls().empty());
    control->score = 150;
    DuckBall* drowning = BallControl::Instance()->DuckBalls().front();
    // Here the duck really drowns, so the revive has to restore a duck whose life is used up, not
    // merely start a stopped game.
    drowning->SetLifeTime(0.05f);
    auto* over = game.Menu<GameOverMenu>();
    ASSERT_TRUE(test::RunUntil(*game.app, [over] { return over->IsShow(); }, 120));
    game.Frames(60);
    over->reviveBtn->Click();
    ASSERT_TRUE(Popup()->IsShow());
    Popup()->videoBtn->Click();
    WatchToTheEnd();
    // Two seconds of play after the revive: a duck that came back without its life would end the
    // game again within them.
    game.Frames(120);
    EXPECT_TRUE(control->IsRun()) << "the revived game ended again";
    EXPECT_FALSE(over->IsShow());
}

}  // namespace
}  // namespace fm
