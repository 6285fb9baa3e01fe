/*
 * Lets the player pick the rules of a leisure game and starts it with them. Awake collects the
 * choice rows and checks them, each showing puts them back to their initial state, and the start
 * button reads them into LeisureControl before GameControl begins the game. Rows missing from the
 * layout are tolerated: each use of a single row tests for null, and the rate list holds only rows
 * that were found.
 */
#include "screens/LeisureMenu.h"

#include "services/AdvPopupMenu.h"

#include "data/EnergyControl.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/widgets/UiButton.h"
#include "game/control/GameControl.h"
#include "game/modes/LeisureControl.h"
#include "ui/LeisureConfigItem.h"
#include "ui/LeisureConfigItemKey.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "screens/SettingsMenu.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

constexpr const char* kLayout = "Assets/Menus/LeisureMenu.json";

LeisureConfigItem* FindRow(GameObject* root, const std::string& name) { return FindWidget<LeisureConfigItem>(root, name); }

}  // namespace

void LeisureMenu::Awake() {
    GameObject* root = gameObject();
    gameTimeConfigItem = FindRow(root, "GameTimeConfigItem");
    isHasComboRewardConfigItem = FindRow(root, "IsHasComboRewardConfigItem");
    comboWaitTimeConfigItem = FindRow(root, "ComboWaitTimeConfigItem");
    duckLifeTimeExtendConfigItem = FindRow(root, "DuckLifeTimeExtendConfigItem");
    isHasDuckProp = FindRow(root, "IsHasDuckProp");
    // Emptied first so that the list mirrors the layout even if this runs again.
    rateConfigItems.clear();
    // Only direct children carrying a LeisureConfigItem count; other nodes under the container are
    // passed over.
    if (GameObject* rates = FindWidgetObject(root, "RateConfigItems"))
        for (GameObject* row : rates->Children())
            if (auto* item = row->GetBehaviour<LeisureConfigItem>()) rateConfigItems.push_back(item);
    settingBtn = FindWidget<UiButton>(root, "SettingBtn");
    startBtn = FindWidget<UiButton>(root, "StartBtn");
    CheckRows();
}

// Entries can be null when the layout lacks a row, so callers test each one.
std::vector<LeisureConfigItem*> LeisureMenu::SingleRows() const {
    return {gameTimeConfigItem, isHasComboRewardConfigItem, comboWaitTimeConfigItem, duckLifeTimeExtendConfigItem, isHasDuckProp};
}

// Stops at the first bad row, so one run reports one error even if several rows are wrong.
void LeisureMenu::CheckRows() {
    auto fail = [](const std::string& row, const std::string& why) {
        Log::Error("{}: row \"{}\": {}", kLayout, row, why);
        App::Current().Quit(GameDatabase::kConfigErrorStatus);
    };
    std::vector<LeisureConfigItem*> rows = SingleRows();
    rows.insert(rows.end(), rateConfigItems.begin(), rateConfigItems.end());
    for (LeisureConfigItem* row : rows) {
        if (!row) continue;  // logged by FindWidget
        const std::string& name = row->gameObject()->Name();
        if (row->keys.empty()) return fail(name, "its toggle group offers no choice");
        if (!row->defaultToggle) return fail(name, "defaultToggle names none of its choices");
    }
    // Equality fails too: with a rate step of 30, a choice of 30 is refused and 31 passes. One bad
    // choice is enough to reject the row.
    if (gameTimeConfigItem)
        for (LeisureConfigItemKey* key : gameTimeConfigItem->keys)
            if (key->numKey <= LeisureControl::Instance()->rateChangeTime)
                return fail(gameTimeConfigItem->gameObject()->Name(),
                            "a game time must be longer than the rate step of " +
                                std::to_string(static_cast<int>(LeisureControl::Instance()->rateChangeTime)) + " s");
}

void LeisureMenu::OnBindEvent() {
    if (settingBtn) KeepConnection(settingBtn->onClick.Add([this] { OpenSetting(); }));
    if (startBtn) KeepConnection(startBtn->onClick.Add([this] { StartGame(); }));
}

// Choices made during an earlier showing are not carried over, because every row is initialised
// again.
void LeisureMenu::OnShowAfter() {
    for (LeisureConfigItem* row : rateConfigItems) row->Init();
    for (LeisureConfigItem* row : SingleRows())
        if (row) row->Init();
    LeisureControl::Instance()->Init();
    // Lifts the loading menu that the leisure results screen puts up before coming back here.
    UiMgr::Instance()->HideMenu<LoadingMenu>();
}

void LeisureMenu::OpenSetting() { UiMgr::Instance()->ShowMenu<SettingsMenu>(); }

void LeisureMenu::StartGame() {
    // GetEnergy does the spending as well as the test, so it must be called just once per start.
    // On failure nothing has been hidden or configured yet, and the refill offer opens over this
    // menu.
    if (!EnergyControl::Instance()->GetEnergy()) {
        Log::Info("能量不足");
        if (auto* popup = UiMgr::Instance()->GetMenu<AdvPopupMenu>()) popup->ShowRingAdv();
        return;
    }
    StartWithChosenRules();
}

// Init comes before the setters, and all of them before GameInit, so the game is set up from
// finished rules.
void LeisureMenu::StartWithChosenRules() {
    LeisureControl* leisure = LeisureControl::Instance();
    // The rate table is built afresh from the rows, so a second start from the same menu adds nothing twice.
    leisure->Init();
    // Without its row the game time is left as LeisureControl has it, and the same goes for the
    // duck life extension; combo and prop ducks are passed 0 instead.
    if (gameTimeConfigItem) leisure->SetGameTime(gameTimeConfigItem->GetValue());
    leisure->SetCombo(isHasComboRewardConfigItem ? isHasComboRewardConfigItem->GetValue() : 0,
                      comboWaitTimeConfigItem ? comboWaitTimeConfigItem->GetValue() : 0);
    if (duckLifeTimeExtendConfigItem) leisure->SetDuckLifeTimeExtend(duckLifeTimeExtendConfigItem->GetValue());
    leisure->SetDuckProp(isHasDuckProp ? isHasDuckProp->GetValue() : 0);
    for (LeisureConfigItem* row : rateConfigItems) leisure->SetBallRate(row->GetField(), row->GetValue());
    Hide();
    GameControl* game = GameControl::Instance();
    // The mode is chosen before GameInit and GameStart.
    game->currentGameMode = ConfigData::GameMode::LeisureMode;
    game->GameInit();
    game->GameStart();
}

}  // namespace fm
