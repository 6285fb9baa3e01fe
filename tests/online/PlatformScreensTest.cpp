// The local platform's screens as the game draws them: the login with a typed nickname, the age gate,
// the saved login of a later start, and the achievement page from the home menu. Each screen is also
// written as a picture (floatmere_online_*.png in the temporary folder) to be looked at.
#include <gtest/gtest.h>

#include "OnlineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/Presentation.h"
#include "engine/widgets/UiButton.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiText.h"
#include "services/AchievementCatalogue.h"
#include "services/AchievementPageMenu.h"
#include "services/AgeGateMenu.h"
#include "services/PlatformLoginMenu.h"
#include "screens/HomeMenu.h"
#include "ui/LoadingMenu.h"

namespace fm {
namespace {

// Plays through the local platform's screens by clicking their buttons or calling their methods,
// running frames between steps so that the next screen can open. With the setup built here, login
// comes first, then the age gate, and only after both does GameData report isLogin. Quitting at
// either step requests the end of the game. The data folder carries the saved login from one game
// to the next, so each test that uses this setup makes its own temporary one.
test::OnlineSetup Interactive(const std::filesystem::path& dataDir, bool draw = false) {
    test::OnlineSetup setup;
    setup.dataDir = dataDir;
    setup.draw = draw;
    setup.platform.interactiveLogin = true;
    setup.platform.interactiveGate = true;
    setup.platform.achievements = GameAchievementCatalogue();
    return setup;
}

// Two frames are run first so that the latest change is on the picture. The callers start their
// game with draw set.
void Picture(test::OnlineGame& game, const char* name) {
    test::RunFrames(game.app(), 2);
    SaveScreenshot(game.app(), std::filesystem::temp_directory_path() / (std::string("floatmere_online_") + name + ".png"));
}

// A login without a problem text counts as having no problem.
std::string ProblemOf(PlatformLoginMenu* login) { return login->problemText ? login->problemText->text : ""; }

TEST(PlatformScreens, AFirstStartLogsInWithATypedNicknameThenPassesTheGateToHome) {
    test::TempDir dir;
    test::OnlineGame game(Interactive(dir.Path(), true));
    auto* login = game.Menu<PlatformLoginMenu>();
    ASSERT_TRUE(login->IsShow());
    EXPECT_FALSE(GameData::Instance()->isLogin);
    // Fails only if the loading screen is up while the login is hidden; both showing together is
    // accepted.
    EXPECT_FALSE(game.Menu<LoadingMenu>()->IsShow() && !login->IsShow());
    // The suggestion is the stand-in's default; the player replaces it.
    for (int i = 0; i < 12; ++i) login->Backspace();
    // Twelve backspaces are enough for a name of the greatest length that can be typed.
    EXPECT_EQ(login->Typed(), "");
    login->confirmBtn->Click();
    // An empty name is refused with a message and the screen stays open, so the player can go on
    // typing.
    EXPECT_EQ(ProblemOf(login), "请输入昵称");
    EXPECT_TRUE(login->IsShow());
    login->TypeText("小鸭子救援队");
    Picture(game, "login");
    login->confirmBtn->Click();
    test::RunFrames(game.app(), 2);
    EXPECT_FALSE(login->IsShow());
    auto* gate = game.Menu<AgeGateMenu>();
    ASSERT_TRUE(gate->IsShow());
    Picture(game, "gate");
    gate->enterBtn->Click();
    // The login is only complete for the game some frames after the gate is passed, hence the wait
    // instead of a direct check.
    ASSERT_TRUE(test::RunUntil(game.app(), [] { return GameData::Instance()->isLogin; }, 120));
    EXPECT_FALSE(gate->IsShow());
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
    // True because the player logged in during this run; a start from a saved login leaves it
    // false.
    EXPECT_TRUE(OnlineControl::Instance()->isNewLogin);
    EXPECT_EQ(game.platform->CurrentUser()->nickname, "小鸭子救援队");
}

TEST(PlatformScreens, TypingStopsAtTwelveCharactersAndSaysSo) {
    test::TempDir dir;
    test::OnlineGame game(Interactive(dir.Path()));
    auto* login = game.Menu<PlatformLoginMenu>();
    for (int i = 0; i < 12; ++i) login->Backspace();
    // Fourteen characters are typed and the last two dropped. The limit counts characters, not
    // bytes: the twelve kept take 36 bytes in UTF-8.
    login->TypeText("一二三四五六七八九十壹贰叁肆");
    EXPECT_EQ(login->Typed(), "一二三四五六七八九十壹贰");
    EXPECT_EQ(ProblemOf(login), "昵称最多12个字");
    // One backspace removes a whole character, not one of its three bytes, and being below the
    // limit again clears the message.
    login->Backspace();
    EXPECT_EQ(login->Typed(), "一二三四五六七八九十壹");
    EXPECT_EQ(ProblemOf(login), "");
}

TEST(PlatformScreens, QuittingTheLoginEndsTheGameAsAFailedLogin) {
    test::TempDir dir;
    test::OnlineGame game(Interactive(dir.Path()));
    game.Menu<PlatformLoginMenu>()->quitBtn->Click();
    test::RunFrames(game.app(), 2);
    EXPECT_TRUE(game.app().QuitRequested());
}

TEST(PlatformScreens, LeavingAtTheGateLogsOutAndEndsTheGame) {
    test::TempDir dir;
    test::OnlineGame game(Interactive(dir.Path()));
    auto* login = game.Menu<PlatformLoginMenu>();
    // Submitted without typing, so the suggested nickname is taken.
    login->Submit();
    test::RunFrames(game.app(), 2);
    game.Menu<AgeGateMenu>()->quitBtn->Click();
    test::RunFrames(game.app(), 2);
    EXPECT_TRUE(game.app().QuitRequested());
    // The platform login had already succeeded before the gate opened, so leaving there has to
    // undo it.
    EXPECT_FALSE(game.platform->IsLoggedIn());
}

TEST(PlatformScreens, ALaterStartKeepsTheSavedLoginAndShowsNoLoginScreen) {
    test::TempDir dir;
    {
        // Closed at the end of the scope, before the second game opens the same data folder and
        // the same singletons.
        test::OnlineGame first(Interactive(dir.Path()));
        first.Menu<PlatformLoginMenu>()->Submit();
        test::RunFrames(first.app(), 2);
        // Passes the gate by its method instead of the button.
        first.Menu<AgeGateMenu>()->Answer(true);
        ASSERT_TRUE(test::RunUntil(first.app(), [] { return GameData::Instance()->isLogin; }, 120));
    }
    test::OnlineGame second(Interactive(dir.Path()));
    EXPECT_FALSE(second.Menu<PlatformLoginMenu>()->IsShow());
    EXPECT_FALSE(OnlineControl::Instance()->isNewLogin);
    // Only the login is remembered; the age gate asks again at every start with this setup.
    ASSERT_TRUE(second.Menu<AgeGateMenu>()->IsShow());
    second.Menu<AgeGateMenu>()->Answer(true);
    ASSERT_TRUE(test::RunUntil(second.app(), [] { return GameData::Instance()->isLogin; }, 120));
    EXPECT_TRUE(second.Menu<HomeMenu>()->IsShow()) << "the advertising start shows home for a returning player";
}

TEST(PlatformScreens, TheHomeAchievementButtonOpensThePageWithWhatIsReached) {
    test::OnlineSetup setup;
    setup.draw = true;
    setup.platform.achievements = GameAchievementCatalogue();
    // The setup owns a unique_ptr and cannot be copied, so it is moved in.
    test::OnlineGame game(std::move(setup));
    // Both updates are made before the page opens. Together they reach two of the eight
    // achievements, shown in rows 0 and 3.
    OnlineControl::Instance()->UpdateScoreAch(700);
    OnlineControl::Instance()->UpdateComboCountAch(12);
    test::RunFrames(game.app(), 2);
    HomeMenu* home = game.Menu<HomeMenu>();
    home->showAchBtn->Click();
    test::RunFrames(game.app(), 2);
    auto* page = game.Menu<AchievementPageMenu>();
    ASSERT_TRUE(page->IsShow());
    EXPECT_EQ(page->countText->text, "已达成 2 / 8");
    // Reads a row's state from its descendant named "State", which must exist and carry a UiText.
    auto stateOf = [page](int row) { return FindDescendant(page->rows[row], "State")->GetBehaviour<UiText>()->text; };
    EXPECT_EQ(stateOf(0), "已达成");
    EXPECT_EQ(stateOf(1), "未达成");
    EXPECT_EQ(stateOf(3), "已达成");
    Picture(game, "achievements");
    page->closeBtn->Click();
    test::RunFrames(game.app(), 2);
    EXPECT_FALSE(page->IsShow());
    // Closing has to clear the platform's page as well as hide the menu.
    EXPECT_FALSE(game.platform->AchievementPage().has_value());
    EXPECT_TRUE(home->IsShow());
}

TEST(PlatformScreens, PlayMustEndOnlyTellsTheGateAndAnUnknownCodeIsOnlyLogged) {
    test::OnlineSetup setup;
    setup.platform.playLimitSeconds = 2;  // the gate reports that play must end two seconds in
    test::OnlineGame game(std::move(setup));
    ASSERT_TRUE(GameData::Instance()->isLogin);
    // Capture starts before the frames are run, so the message at the play limit is caught as well
    // as the one sent by hand.
    Log::StartCapture();
    // At 60 frames a second this is 2.5 seconds, past the limit of two.
    test::RunFrames(game.app(), 150);
    OnlineControl::Instance()->OnAgeGateResult(1234, "未知");
    test::RunFrames(game.app(), 2);
    auto lines = Log::StopCapture();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I 1000 errmsg 今日游戏时间已用完"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "I 1234 errmsg 未知"), lines.end());
    // Neither the end of play nor the unknown code may quit the game or log the player out; the
    // log lines are their only trace checked here.
    EXPECT_FALSE(game.app().QuitRequested());
    EXPECT_TRUE(game.platform->IsLoggedIn());
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
}

}  // namespace
}  // namespace fm
