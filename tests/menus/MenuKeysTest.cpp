// The menus from the keyboard on the real UI, headless: Esc on every page that can be closed, and the
// focus walking home -> mode menu -> endless game -> settings -> home.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "MenuTestApp.h"
#include "app/DesktopControls.h"
#include "engine/App.h"
#include "engine/gfx/PresentationModule.h"
#include "engine/GameObject.h"
#include "engine/widgets/UiSelectable.h"
#include "engine/widgets/UiSystem.h"
#include "game/control/GameControl.h"
#include "screens/GameModeMenu.h"
#include "screens/HomeMenu.h"
#include "app/MenuKeys.h"
#include "screens/SettingsMenu.h"

namespace fm {
namespace {

struct MenuKeys : ::testing::Test {
    test::MenuTestApp game{nullptr, true};

    MenuKeys() {
        App::Current().GetModule<PresentationModule>()->GetUi().Focus().SetScope(IsOnShownMenu);
        game.Frames(2);
    }
    void Key(const std::string& event) {
        DesktopControls::Apply(event);
        game.Frames(2);
    }
    std::string Focused() {
        UiSystem& ui = App::Current().GetModule<PresentationModule>()->GetUi();
        UiSelectable* f = ui.Focus().Focused(ui, App::Current().GetScene());
        return f ? f->Object().Name() : "";
    }
    // Moves the focus with `key` until it is on `name`; false when it never gets there.
    bool FocusOn(const std::string& name, const std::string& key = "focus-next") {
        for (int i = 0; i < 40 && Focused() != name; ++i) Key(key);
        return Focused() == name;
    }
};

// Every page with a close button (or a back button that only steps back) closes on Esc, as the button
// closes it; the pages a player would expect to close that way are all among them.
TEST_F(MenuKeys, EscClosesEveryClosablePage) {
    std::set<std::string> closed;
    for (auto& ref : UiMgr::Instance()->uiMenuList) {
        UiMenuBase* menu = ref.Get();
        if (!menu) continue;
        std::string name = menu->Object().Name();
        for (UiMenuBase* shown : UiMgr::Instance()->ActiveMenus())
            if (shown != UiMgr::Instance()->GetMenu<HomeMenu>()) shown->Hide();
        menu->Show();
        game.Frames(3);
        if (!menu->IsShow()) continue;  // a page that does not open on its own (it needs its content)
        Key(DesktopControls::kEscape);
        if (menu == UiMgr::Instance()->GetMenu<HomeMenu>()) {
            // Home has no way back: Esc opens the settings there, and closes them again.
            EXPECT_TRUE(game.Menu<SettingsMenu>()->IsShow());
            Key(DesktopControls::kEscape);
            EXPECT_FALSE(game.Menu<SettingsMenu>()->IsShow());
            continue;
        }
        if (!menu->IsShow()) closed.insert(name);
    }
    for (const char* page : {"SettingsMenu", "OtherMsgMenu", "GameModeMenu", "ShopMenu", "FreeFishMenu", "StoryMenu",
                             "RankingMenu", "DuckMsgMenu", "AdvPopupMenu", "LevelMenu",
                             "LevelGuideMenu", "LevelConfigMenu", "UnlockStoryMenu"})
        EXPECT_TRUE(closed.count(page)) << page << " did not close on Esc";
    // A game's end gives up the run through its back button: Esc leaves it alone.
    for (const char* page : {"GameOverMenu", "LeisureGameOverMenu", "LevelGameOverMenu"})
        EXPECT_FALSE(closed.count(page)) << page << " closed on Esc";
}

TEST_F(MenuKeys, HomeToModeMenuToEndlessGameToSettingsAndHomeAgain) {
    ASSERT_TRUE(game.Menu<HomeMenu>()->IsShow());
    Key("focus-next");
    ASSERT_TRUE(FocusOn("StartGameBtn"));
    Key(DesktopControls::kPress);
    ASSERT_TRUE(game.Menu<GameModeMenu>()->IsShow());
    EXPECT_EQ(Focused(), "EndlessModeBtn");  // the focus came along to the new page's first button
    Key(DesktopControls::kPress);
    ASSERT_TRUE(GameControl::Instance()->IsRun());
    EXPECT_EQ(Focused(), "");  // nothing in the pond or the HUD takes the focus
    Key(DesktopControls::kEscape);
    ASSERT_TRUE(game.Menu<SettingsMenu>()->IsShow());
    EXPECT_FALSE(GameControl::Instance()->IsRun());  // paused under the settings
    ASSERT_TRUE(FocusOn("BackBtn"));
    Key(DesktopControls::kPress);
    EXPECT_TRUE(game.Menu<HomeMenu>()->IsShow());
    EXPECT_FALSE(game.Menu<SettingsMenu>()->IsShow());
}

}  // namespace
}  // namespace fm
