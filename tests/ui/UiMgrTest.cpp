/*
 * Runs small recording menus through UiMgr and checks which hooks fire and in what order, which
 * menu counts as current, how lookup by type works, and how a pausing menu affects GameControl.
 * The fixture makes the app and loads the database before taking the manager. Menus go straight
 * into the manager's list, and tests that depend on first states call Init before showing or
 * hiding. The hooks write to one shared journal, so a single comparison checks order across menus.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/GameObject.h"
#include "game/control/GameControl.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// A menu that records its hooks.
struct ProbeMenu : UiMenuBase {
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    void OnInit() override { journal->push_back(tag + ":init"); }
    void OnBindEvent() override { journal->push_back(tag + ":bind"); }
    void OnShowAfter() override { journal->push_back(tag + ":show"); }
    void OnHideBefore() override { journal->push_back(tag + ":hide"); }
};
// Lookup goes by type, so two menus in one test need two distinct types, even though these add
// nothing.
struct FirstMenu : ProbeMenu {};
struct SecondMenu : ProbeMenu {};
struct DerivedMenu : FirstMenu {};

struct UiMgrFixture : ::testing::Test {
    std::unique_ptr<App> app = test::MakeApp();
    GameDatabase* db = test::LoadDatabase(*app);
    std::vector<std::string> journal;
    UiMgr* ui = UiMgr::Instance();

    // The journal pointer must be set before Init, because the hooks dereference it without a
    // check.
    template <class T>
    T* AddMenu(const std::string& tag, bool show, bool isPause) {
        T* menu = app->GetScene().CreateObject(tag)->AddBehaviour<T>();
        menu->journal = &journal;
        menu->tag = tag;
        menu->show = show;
        menu->isPause = isPause;
        ui->uiMenuList.push_back(menu);
        return menu;
    }
};

TEST_F(UiMgrFixture, InitBindsThenTakesTheFirstStateThenRunsOnInit) {
    auto* first = AddMenu<FirstMenu>("a", true, false);
    auto* second = AddMenu<SecondMenu>("b", false, false);
    ui->Init();
    // Each menu finishes all its steps before the next begins. The menu that starts hidden gets no
    // hide entry, so "b" leaves just bind and init.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:bind", "a:show", "a:init", "b:bind", "b:init"}));
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
    EXPECT_FALSE(second->gameObject()->ActiveSelf());
    EXPECT_EQ(ui->CurrentMenu(), first);
}

TEST_F(UiMgrFixture, ShowingTwiceOrHidingAHiddenMenuDoesNothing) {
    AddMenu<FirstMenu>("a", false, false);
    ui->Init();
    // Drops the bind and init entries, leaving what the four calls below add.
    journal.clear();
    ui->ShowMenu<FirstMenu>();
    ui->ShowMenu<FirstMenu>();
    ui->HideMenu<FirstMenu>();
    ui->HideMenu<FirstMenu>();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:show", "a:hide"}));
}

TEST_F(UiMgrFixture, HidingTheLastShownMenuMakesThePreviousOneCurrent) {
    auto* first = AddMenu<FirstMenu>("a", false, false);
    auto* second = AddMenu<SecondMenu>("b", false, false);
    ui->Init();
    ui->ShowMenu<FirstMenu>();
    ui->ShowMenu<SecondMenu>();
    EXPECT_EQ(ui->CurrentMenu(), second);
    ui->HideMenu<SecondMenu>();
    EXPECT_EQ(ui->CurrentMenu(), first);
    EXPECT_EQ(ui->ActiveMenus(), (std::vector<UiMenuBase*>{first}));
    ui->HideMenu<FirstMenu>();
    EXPECT_EQ(ui->CurrentMenu(), first);  // none left: the current menu stays as it was
}

TEST_F(UiMgrFixture, MenusAreFoundByTheirExactType) {
    // The derived menu goes in first, so a lookup that accepted subclasses would return it instead
    // of the plain FirstMenu.
    AddMenu<DerivedMenu>("derived", false, false);
    auto* first = AddMenu<FirstMenu>("a", false, false);
    EXPECT_EQ(ui->GetMenu<FirstMenu>(), first);
    EXPECT_EQ(ui->GetMenu<SecondMenu>(), nullptr);
}

TEST_F(UiMgrFixture, APausingMenuStopsARunningGameAndStartsItAgain) {
    auto* pause = AddMenu<FirstMenu>("settings", false, true);
    ui->Init();
    GameControl* game = GameControl::Instance();

    ui->ShowMenu<FirstMenu>();  // no game: nothing to stop...
    EXPECT_FALSE(game->IsRun());
    ui->HideMenu<FirstMenu>();  // ...but hiding starts the game unless it is over
    EXPECT_FALSE(game->IsRun());  // it is over (no game yet)

    game->GameInit();
    game->GameStart();
    pause->Show();
    EXPECT_FALSE(game->IsRun());
    pause->Hide();
    EXPECT_TRUE(game->IsRun());
    // Game over comes while the menu is up, so hiding it must not start the finished game again.
    pause->Show();
    game->GameOver();
    pause->Hide();
    EXPECT_FALSE(game->IsRun());
}

}  // namespace
}  // namespace fm
