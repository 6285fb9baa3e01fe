/*
 * Connects the screens to the rest of the program in two ways: layouts create them by registered
 * name, and the game reaches them through the callbacks in GameLinks. The game code can thus show
 * the HUD or a results menu without naming the screen classes.
 */
#include "screens/ScreensTypes.h"

#include "engine/BehaviourRegistry.h"
#include "game/control/GameLinks.h"
#include "screens/GameModeMenu.h"
#include "screens/GameOverMenu.h"
#include "screens/GameUi.h"
#include "screens/HomeMenu.h"
#include "screens/LeisureGameOverMenu.h"
#include "screens/LeisureMenu.h"
#include "screens/LeisureTimeView.h"
#include "screens/SettingsMenu.h"
#include "ui/UiMgr.h"

namespace fm {

namespace {

// Each callback looks up its screen when it is called, not here, so installing the links needs no
// menu to exist yet.
void InstallGameLinks() {
    GameLinks& links = GameLinks::Get();
    links.showHud = [] { GameUi::Instance()->Show(); };
    links.hideHud = [] { GameUi::Instance()->Hide(); };
    links.showHudWidgets = [] { GameUi::Instance()->ShowUi(); };
    links.hideHudWidgets = [] { GameUi::Instance()->HideUi(); };
    links.updateScoreText = [](int score) { GameUi::Instance()->UpdateScoreText(score); };
    links.showPropEffect = [] { GameUi::Instance()->ShowPropEffect(); };
    links.hidePropEffect = [] { GameUi::Instance()->HidePropEffect(); };
    links.updatePropEffect = [](float left) { GameUi::Instance()->UpdatePropEffect(left); };
    links.showGameOver = [](int score, int rescued, int duckIndex, bool newBest) {
        UiMgr* ui = UiMgr::Instance();
        ui->ShowMenu<GameOverMenu>();
        // GetMenu may give null, in which case the results are dropped without a crash.
        if (auto* menu = ui->GetMenu<GameOverMenu>()) {
            menu->SetScoreText(score, rescued, duckIndex);
            menu->ShowNewBest(newBest);
        }
    };
    // The third number is the drowned ducks here, whereas showGameOver passes a duck index in that
    // place.
    links.showLeisureGameOver = [](int score, int rescued, int drowned) {
        UiMgr* ui = UiMgr::Instance();
        ui->ShowMenu<LeisureGameOverMenu>();
        if (auto* menu = ui->GetMenu<LeisureGameOverMenu>()) menu->SetScoreText(score, rescued, drowned);
    };
    // Returns true only if the setup menu was showing and has now been hidden, so the caller can
    // tell whether it closed anything.
    links.closeLeisureSetup = [] {
        auto* setup = UiMgr::Instance()->GetMenu<LeisureMenu>();
        if (!setup || !setup->IsShow()) return false;
        setup->Hide();
        return true;
    };
}

}  // namespace

// The strings are the names layouts use, so renaming one means changing the layouts with it.
void RegisterScreensTypes() {
    auto& behaviours = BehaviourRegistry::Instance();
    behaviours.Register<GameUi>("GameUi");
    behaviours.Register<HomeMenu>("HomeMenu");
    behaviours.Register<GameModeMenu>("GameModeMenu");
    behaviours.Register<GameOverMenu>("GameOverMenu");
    behaviours.Register<SettingsMenu>("SettingsMenu");
    behaviours.Register<LeisureMenu>("LeisureMenu");
    behaviours.Register<LeisureGameOverMenu>("LeisureGameOverMenu");
    behaviours.Register<LeisureTimeView>("LeisureTimeView");

    InstallGameLinks();
}

}  // namespace fm
