/*
 * Walks through start, home, mode choice, game over, settings and privacy by clicking buttons or
 * calling the menus' methods, then checks GameControl, GameData and what the menus show. Tests on
 * the MenuFlow fixture each get a new app, while the tests about a restart build two apps in turn
 * on one preferences file. What takes time, such as a login, a fade or the drifting balls, is
 * reached by stepping frames. Where a message is the proof, the log is captured around the one
 * action that should write it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "MenuTestApp.h"
#include "data/EnergyControl.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SqlitePrefsStore.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiSlider.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "game/control/GameControl.h"
#include "game/pond/WallControl.h"
#include "ui/AlertControl.h"
#include "screens/GameModeMenu.h"
#include "screens/GameOverMenu.h"
#include "screens/HomeMenu.h"
#include "ui/LoadingMenu.h"
#include "services/PrivacyMenu.h"
#include "screens/SettingsMenu.h"
#include "screens/UiBallRigibody.h"

namespace fm {
namespace {

// Compares whole lines, so the expected text must include the level mark in front, as in "I ...".
bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// `game` is declared first so that the app is built before the two instances are fetched.
struct MenuFlow : ::testing::Test {
    test::MenuTestApp game;
    GameControl* control = GameControl::Instance();
    GameData* data = GameData::Instance();
};

// No frame is stepped here: building the fixture's app already brings it to home with the login
// done.
TEST_F(MenuFlow, AStartShowsHomeLoggedInAndLiftsTheLoadingScreen) {
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow());
    EXPECT_FALSE(game.Menu<PrivacyMenu>()->IsShow());
    EXPECT_TRUE(data->isLogin);
    EXPECT_EQ(game.Menu<HomeMenu>()->energyText->text, "5");
    EXPECT_EQ(game.Menu<HomeMenu>()->versionText->text, "1.0.0");
}

TEST_F(MenuFlow, StartOpensTheModeMenuAndEndlessSpendsOneEnergyAndStarts) {
    game.Menu<HomeMenu>()->startGameBtn->Click();
    ASSERT_TRUE(game.Menu<GameModeMenu>()->IsShow());
    EXPECT_FALSE(game.Menu<HomeMenu>()->IsShow());

    game.Menu<GameModeMenu>()->endlessModeBtn->Click();
    EXPECT_FALSE(game.Menu<GameModeMenu>()->IsShow());
    EXPECT_TRUE(control->IsRun());
    EXPECT_EQ(control->GameMode(), ConfigData::GameMode::EndlessMode);
    // The spent energy must arrive in three places: the game data, the stored preferences and the
    // home label, which follows although home is hidden.
    EXPECT_EQ(data->energy, 4);
    EXPECT_EQ(game.app->Prefs().GetInt(GameData::ENERGY), 4);
    EXPECT_EQ(game.Menu<HomeMenu>()->energyText->text, "4");
}

TEST_F(MenuFlow, WithoutEnergyTheModeMenuStaysAndNothingIsSpent) {
    EnergyControl::Instance()->energy = 0;
    data->UpdateEnergy(0);
    // Home lets a player without energy through; the refusal comes from the mode menu when a game
    // is entered.
    game.Menu<HomeMenu>()->StartGame();
    Log::StartCapture();
    game.Menu<GameModeMenu>()->EnterEndless();
    auto lines = Log::StopCapture();
    EXPECT_TRUE(Logged(lines, "I 能量不足"));
    EXPECT_TRUE(game.Menu<GameModeMenu>()->IsShow());
    EXPECT_FALSE(control->IsRun());
    EXPECT_TRUE(control->IsOver());
    EXPECT_EQ(data->energy, 0);
}

TEST_F(MenuFlow, ALoggedOutPlayerIsSentToTheLoginBeforeTheModeMenu) {
    data->isLogin = false;
    game.Menu<HomeMenu>()->StartGame();
    EXPECT_FALSE(game.Menu<GameModeMenu>()->IsShow());
    // The local platform logs in at once; the chain ends once the advertising has started.
    EXPECT_TRUE(test::RunUntil(*game.app, [this] { return data->isLogin; }, 120));
    game.Menu<HomeMenu>()->StartGame();
    EXPECT_TRUE(game.Menu<GameModeMenu>()->IsShow());
}

TEST_F(MenuFlow, TheRefillAtFullEnergyAlertsInsteadOfOffering) {
    // A new player's energy is already full at 5, so no preparation is needed to get the alert.
    game.Menu<HomeMenu>()->ringBtn->Click();
    EXPECT_EQ(AlertControl::Instance()->lastAlert, "当前泳圈充足，无需补充");
    EXPECT_TRUE(AlertControl::Instance()->container->ActiveSelf());
}

TEST_F(MenuFlow, TheStoryMarkerShowsExactlyWhileAnUnlockedChapterIsUnread) {
    HomeMenu* home = game.Menu<HomeMenu>();
    EXPECT_FALSE(home->storyBtnTip->ActiveSelf());
    home->Hide();
    // Chapter 2 is unlocked and the progress stands at 1, so one chapter is unread. The fields are
    // written directly, so home is hidden before and shown after for the marker to be worked out
    // again.
    data->unlockStoryIndex = 2;
    data->storyProgress = 1;
    home->Show();
    EXPECT_TRUE(home->storyBtnTip->ActiveSelf());
}

TEST_F(MenuFlow, TheHomeBallsDriftAndGoFasterAfterTheirFirstContact) {
    HomeMenu* home = game.Menu<HomeMenu>();
    ASSERT_EQ(home->uiBallRigibodies.size(), 6u);
    for (auto& ball : home->uiBallRigibodies) EXPECT_FLOAT_EQ(ball->speed, ball->initSpeed);
    Vec2 before = home->uiBallRigibodies[0]->gameObject()->WorldPosition();
    // 900 frames are 15 s at 60 a second, time enough for some ball to touch something.
    game.Frames(900);
    EXPECT_NE(home->uiBallRigibodies[0]->gameObject()->WorldPosition(), before);
    int fast = 0;
    for (auto& ball : home->uiBallRigibodies) {
        // A ball changes from initSpeed to colliderSpeed at a contact. Which balls meet is left
        // open, so the test asks for at least one fast ball and not for six.
        if (ball->speed == ball->colliderSpeed) ++fast;
        Vec2 p = ball->gameObject()->WorldPosition();
        EXPECT_LT(std::abs(p.x), 5.0f);  // the walls keep them on the screen
        EXPECT_LT(std::abs(p.y), 8.5f);
    }
    EXPECT_GT(fast, 0);
    home->Hide();
    // ActiveSelf is the object's own flag, so the balls must be switched off themselves and not
    // just lie under a hidden menu.
    EXPECT_FALSE(home->uiBallRigibodies[0]->gameObject()->ActiveSelf());
}

// ---- game over ----

struct ReviveCase {
    int score;
    int revivesUsed;
    bool offered;
};

// The offer needs a score strictly above 100 and no revive used yet: 100 fails, 101 passes, and
// 101 after one revive fails again.
TEST_F(MenuFlow, TheReviveIsOfferedAboveOneHundredWhileARevivesRemains) {
    for (ReviveCase c : {ReviveCase{100, 0, false}, {101, 0, true}, {101, 1, false}, {0, 0, false}}) {
        GameOverMenu* over = game.Menu<GameOverMenu>();
        control->reviveCount = c.revivesUsed;
        // The best score is updated before the menu is filled, since the history label is compared
        // with it below.
        data->UpdateMaxScore(c.score);
        over->Show();
        over->SetScoreText(c.score, 4, 7);
        EXPECT_EQ(over->reviveContainer->ActiveSelf(), c.offered) << c.score << " / " << c.revivesUsed;
        // The text block has two places, one that leaves room for the offer and one for when there
        // is none.
        EXPECT_EQ(over->textContainer->localPosition, c.offered ? over->defaultPos : over->noRevivePos);
        EXPECT_EQ(over->scoreText->text, std::to_string(c.score));
        EXPECT_EQ(over->historyScoreText->text, std::to_string(data->maxScore));
        EXPECT_EQ(over->duckCountText->text, "4");
        over->Hide();
    }
}

TEST_F(MenuFlow, TheDrownedDuckIsShownWithTheOfferAndWithout) {
    GameOverMenu* over = game.Menu<GameOverMenu>();
    for (int score : {300, 50}) {  // with the revive offer, and without it
        over->Show();
        // The last argument picks the drowned duck's picture. The two rounds use different
        // numbers, 7 and 3, so a picture left from the first round cannot pass in the second.
        over->SetScoreText(score, 2, score == 300 ? 7 : 3);
        game.Frames(2);
        std::string index = score == 300 ? "7" : "3";
        EXPECT_EQ(over->dieDuckImg->Picture(), "Assets/Art/Images/Ducks/DuckDie/duckDie_" + index + ".png") << score;
        EXPECT_EQ(over->dieDuckImg->color.a, 1.0f);
        // Checks the parents too: the picture would be invisible if it hung under a container that
        // is hidden without the offer.
        EXPECT_TRUE(over->dieDuckImg->gameObject()->ActiveInHierarchy()) << score;
        over->Hide();
    }
}

struct FishCase {
    int score;
    int revives;
    int draw;
    bool fish;
};

// Above 400 without a revive the fish is certain, even with a draw of 0. After a revive, or from
// 150 up to 400, the draw must exceed 70: 71 wins and 70 does not. At 149 even 99 gives nothing.
TEST(GameOverFish, TheBonusRuleByScoreReviveAndDraw) {
    for (FishCase c : {FishCase{401, 0, 0, true}, {401, 1, 71, true}, {401, 1, 70, false}, {400, 0, 99, true}, {400, 0, 70, false},
                       {150, 0, 71, true}, {150, 0, 70, false}, {149, 0, 99, false}}) {
        EXPECT_EQ(GameOverMenu::IsGetFishReward(c.score, c.revives, c.draw), c.fish) << c.score << " " << c.revives << " " << c.draw;
    }
}

TEST_F(MenuFlow, TheButtonsComeAfterTheBackgroundFade) {
    GameOverMenu* over = game.Menu<GameOverMenu>();
    over->Show();
    EXPECT_FALSE(over->btnContainer->ActiveSelf());
    game.Frames(60);
    EXPECT_TRUE(over->btnContainer->ActiveSelf());
}

// Follows the totals over two games: the restart books the first 120 points and starts again at 0,
// and going home books 30 more. The total becomes 150 while the best stays 120.
TEST_F(MenuFlow, RestartFromGameOverSpendsNoEnergyAndBackEndsTheGameAtHome) {
    game.Menu<HomeMenu>()->StartGame();
    game.Menu<GameModeMenu>()->EnterEndless();
    control->GetScore(120, 1);
    control->GameWillOver(3);
    GameOverMenu* over = game.Menu<GameOverMenu>();
    ASSERT_TRUE(over->IsShow());
    EXPECT_FALSE(control->IsRun());
    game.Frames(60);  // the buttons come after the fade

    over->resetBtn->Click();
    EXPECT_FALSE(over->IsShow());
    EXPECT_TRUE(control->IsRun());
    EXPECT_EQ(control->Score(), 0);
    // Still 4 from the first start, so the restart was free.
    EXPECT_EQ(data->energy, 4);
    EXPECT_EQ(data->totalScore, 120);

    control->GetScore(30, 0);
    control->GameWillOver(3);
    game.Frames(60);
    over->backBtn->Click();
    EXPECT_TRUE(control->IsOver());
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
    EXPECT_EQ(data->totalScore, 150);
    EXPECT_EQ(data->maxScore, 120);
}

// ---- settings ----

TEST_F(MenuFlow, SettingsFromHomeOfferTheInformationAndDuringPlayTheWayHome) {
    SettingsMenu* settings = game.Menu<SettingsMenu>();
    settings->Show();
    EXPECT_TRUE(settings->msgBtn->gameObject()->ActiveSelf());
    EXPECT_FALSE(settings->backBtn->gameObject()->ActiveSelf());
    settings->Hide();

    game.Menu<HomeMenu>()->StartGame();
    game.Menu<GameModeMenu>()->EnterEndless();
    settings->Show();
    // Showing the settings stops the run without ending the game, which is why closing them can
    // resume it.
    EXPECT_FALSE(control->IsRun());  // a pausing menu
    EXPECT_TRUE(settings->backBtn->gameObject()->ActiveSelf());
    EXPECT_FALSE(settings->msgBtn->gameObject()->ActiveSelf());
    settings->closeBtn2->Click();
    EXPECT_TRUE(control->IsRun());

    // The same menu again, left by the other button: this time the game ends instead of going on.
    settings->Show();
    settings->backBtn->Click();
    EXPECT_TRUE(control->IsOver());
    EXPECT_FALSE(control->IsRun());
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
}

TEST(SettingsPersist, VolumesSideLineAndSelectGuideSurviveARestart) {
    test::TempDir dir;
    std::string file = (dir.Path() / "prefs.sqlite3").string();
    {
        // The inner block destroys the first app before the second opens the same file, so the
        // values can only come back through the store.
        test::MenuTestApp first(SqlitePrefsStore::Open(file));
        SettingsMenu* settings = first.Menu<SettingsMenu>();
        // The values are set through the widgets and not in GameData, so the way from a widget to
        // the stored value is tested as well.
        settings->soundSlider->SetValue(0.25f);
        settings->musicSlider->SetValue(0.5f);
        settings->openWallSide->SetIsOn(true);
        settings->openSelectBoot->SetIsOn(false);  // on for a new player; turned off, it stays off
    }
    test::MenuTestApp second(SqlitePrefsStore::Open(file));
    GameData* data = GameData::Instance();
    EXPECT_FLOAT_EQ(data->soundVolume, 0.25f);
    EXPECT_FLOAT_EQ(data->musicVolume, 0.5f);
    EXPECT_TRUE(data->isOpenWallSideLine);
    EXPECT_FALSE(data->isOpenSelectBoot);
    SettingsMenu* settings = second.Menu<SettingsMenu>();
    // The widgets are checked besides the data, because a loaded value could still fail to reach
    // the menu.
    EXPECT_FLOAT_EQ(settings->soundSlider->Value(), 0.25f);
    EXPECT_FLOAT_EQ(settings->musicSlider->Value(), 0.5f);
    EXPECT_TRUE(settings->openWallSide->IsOn());
    EXPECT_FALSE(settings->openSelectBoot->IsOn());
    // The saved side line reached the walls: the top wall stands inside the screen's edge.
    EXPECT_LT(WallControl::Instance()->TopWallPos().y, 8.0f - 0.1f);
}

// ---- privacy ----

TEST(Privacy, AskedAtTheFirstStartOnlyAndAgreeingGoesHome) {
    test::TempDir dir;
    std::string file = (dir.Path() / "prefs.sqlite3").string();
    {
        // Started this way the app has no consent yet, so the question stands before home and the
        // login.
        test::MenuTestApp first(SqlitePrefsStore::Open(file), false, false);
        PrivacyMenu* privacy = first.Menu<PrivacyMenu>();
        ASSERT_TRUE(privacy->IsShow());
        EXPECT_FALSE(first.Menu<HomeMenu>()->IsShow());
        EXPECT_FALSE(GameData::Instance()->isLogin);
        privacy->agreeBtn->Click();
        EXPECT_FALSE(privacy->IsShow());
        // The result of the wait is not looked at here; a login that never came shows in the
        // expectations below.
        test::RunUntil(*first.app, [] { return GameData::Instance()->isLogin; }, 120);
        EXPECT_TRUE(first.Menu<HomeMenu>()->IsShow());
        EXPECT_TRUE(GameData::Instance()->isLogin);
    }
    // The arguments are the same as for the first app, so only the consent kept in the file can
    // make the difference.
    test::MenuTestApp second(SqlitePrefsStore::Open(file), false, false);
    EXPECT_FALSE(second.Menu<PrivacyMenu>()->IsShow());
    EXPECT_TRUE(second.Menu<HomeMenu>()->IsShow());
}

TEST(Privacy, RefusingQuits) {
    // Without a preferences file there is no earlier consent, so the question is open.
    test::MenuTestApp game(nullptr, false, false);
    Log::StartCapture();
    game.Menu<PrivacyMenu>()->refuse->Click();
    auto lines = Log::StopCapture();
    // Quitting is a request that the app records, so the test can go on to check that no consent
    // was noted.
    EXPECT_TRUE(game.app->QuitRequested());
    EXPECT_TRUE(Logged(lines, "I 拒绝同意,退出游戏"));
    EXPECT_FALSE(GameData::Instance()->isAgreePrivacy);
}

}  // namespace
}  // namespace fm
