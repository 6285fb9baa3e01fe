/*
 * Sends the player from the mode choice into the chosen mode. Each Enter method first writes
 * currentGameMode on the shared GameControl, then hides this menu and moves on. The endless mode
 * starts the game directly, whereas the level and leisure modes put up the loading screen and then
 * their own menu.
 */
#include "screens/GameModeMenu.h"

#include "data/EnergyControl.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "game/control/GameControl.h"
#include "services/AdvPopupMenu.h"
#include "level/LevelInitMenu.h"
#include "screens/HomeMenu.h"
#include "screens/LeisureMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

using Mode = ConfigData::GameMode;

void GameModeMenu::Awake() {
    endlessModeBtn = FindWidget<UiButton>(gameObject(), "EndlessModeBtn");
    levelModeBtn = FindWidget<UiButton>(gameObject(), "LevelModeBtn");
    leisureModeBtn = FindWidget<UiButton>(gameObject(), "LeisureModeBtn");
    backBtn = FindWidget<UiButton>(gameObject(), "BackBtn");
}

void GameModeMenu::OnBindEvent() {
    if (endlessModeBtn) KeepConnection(endlessModeBtn->onClick.Add([this] { EnterEndless(); }));
    if (levelModeBtn) KeepConnection(levelModeBtn->onClick.Add([this] { EnterLevel(); }));
    if (leisureModeBtn) KeepConnection(leisureModeBtn->onClick.Add([this] { EnterLeisure(); }));
    if (backBtn) KeepConnection(backBtn->onClick.Add([this] { Back(); }));
}

void GameModeMenu::EnterEndless() {
    Log::Info("EnterEndless");
    GameControl* game = GameControl::Instance();
    game->currentGameMode = Mode::EndlessMode;
    // Asked before Hide, so a refusal leaves this menu on screen beneath the offer; without an
    // AdvPopupMenu the tap has no visible effect. The mode set above stays set either way.
    if (!EnergyControl::Instance()->GetEnergy()) {
        Log::Info("能量不足");
        if (auto* popup = UiMgr::Instance()->GetMenu<AdvPopupMenu>()) popup->ShowRingAdv();
        return;
    }
    Hide();
    // The game is set up before it is started; GameOverMenu's restart uses the same order.
    game->GameInit();
    game->GameStart();
}

void GameModeMenu::EnterLevel() {
    Log::Info("EnterLevel");
    GameControl::Instance()->currentGameMode = Mode::LevelMode;
    Hide();
    UiMgr* ui = UiMgr::Instance();
    // The loading screen is requested first, so it is already there when the level menu opens.
    ui->ShowMenu<LoadingMenu>();
    ui->ShowMenu<LevelInitMenu>();
}

void GameModeMenu::EnterLeisure() {
    GameControl::Instance()->currentGameMode = Mode::LeisureMode;
    Hide();
    UiMgr* ui = UiMgr::Instance();
    ui->ShowMenu<LoadingMenu>();
    ui->ShowMenu<LeisureMenu>();
}

// Leaves currentGameMode untouched; the next Enter call overwrites it.
void GameModeMenu::Back() {
    Hide();
    UiMgr::Instance()->ShowMenu<HomeMenu>();
}

}  // namespace fm
