#pragma once
// The leisure setup menu: rows of choices (game time, combo reward, combo window, duck life extension,
// prop ducks, and a rate row per special body), each opening at its default; the start button spends one
// energy and starts a leisure game with the chosen rules, the settings button opens the settings (whose
// way home leaves this menu).
//
// Layout names: GameTimeConfigItem, IsHasComboRewardConfigItem, ComboWaitTimeConfigItem,
// DuckLifeTimeExtendConfigItem, IsHasDuckProp (rows with a LeisureConfigItem), RateConfigItems (the rate
// rows below it, in order), SettingBtn, StartBtn. A row without choices, or a game time not longer than
// the leisure rate step, is a layout error: the game quits with status 3 before any start step.
#include <vector>

#include "ui/UiMenuBase.h"

namespace fm {

class LeisureConfigItem;
class UiButton;

class LeisureMenu : public UiMenuBase {
public:
    std::vector<LeisureConfigItem*> rateConfigItems;
    LeisureConfigItem* gameTimeConfigItem = nullptr;
    LeisureConfigItem* isHasComboRewardConfigItem = nullptr;
    LeisureConfigItem* isHasDuckProp = nullptr;
    LeisureConfigItem* comboWaitTimeConfigItem = nullptr;
    LeisureConfigItem* duckLifeTimeExtendConfigItem = nullptr;
    UiButton* settingBtn = nullptr;
    UiButton* startBtn = nullptr;

    void Awake() override;
    void OpenSetting();
    // Spends one energy, then starts with the chosen rules; without energy the menu stays open.
    void StartGame();
    // The rows as they are now become the next game's rules, and the game starts (no energy spent).
    void StartWithChosenRules();

protected:
    void OnBindEvent() override;
    void OnShowAfter() override;

private:
    std::vector<LeisureConfigItem*> SingleRows() const;
    // Rows without a choice and game times the mode cannot play: one error line, then quit with status 3.
    void CheckRows();
};

}  // namespace fm
