/*
 * Decides whether the start may still put up home. A running game rules it out at once; otherwise
 * each active menu is checked against the start's own screens, and a single other menu is enough
 * to say no. With no active menus the answer is yes.
 */
#include "services/StartHandOver.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/control/GameControl.h"
#include "services/AdPhaseMenu.h"
#include "services/AgeGateMenu.h"
#include "services/PlatformLoginMenu.h"
#include "services/PrivacyMenu.h"
#include "services/UpdateGameMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// Home lives in a folder above this one: it is known by its menu's name.
constexpr const char* kHome = "HomeMenu";

bool IsStartScreen(UiMenuBase* menu) {
    return dynamic_cast<LoadingMenu*>(menu) || dynamic_cast<PrivacyMenu*>(menu) || dynamic_cast<UpdateGameMenu*>(menu) ||
           dynamic_cast<PlatformLoginMenu*>(menu) || dynamic_cast<AgeGateMenu*>(menu) || dynamic_cast<AdPhaseMenu*>(menu) ||
           menu->gameObject()->Name() == kHome;
}

}  // namespace

bool StartStillOwnsTheScreen() {
    if (GameControl::Instance()->IsRun()) return false;
    for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus())
        if (!IsStartScreen(menu)) return false;
    return true;
}

void ShowHomeUnlessMovedOn() {
    if (!StartStillOwnsTheScreen()) {
        Log::Info("start: the player has moved on; the home menu is not put over it");
        return;
    }
    UiMgr* ui = UiMgr::Instance();
    ui->HideMenu<LoadingMenu>();
    // Home counts as a start screen, so a late second call while home is up passes the test and
    // reaches this line again.
    ui->ShowMenu(kHome);
}

}  // namespace fm
