/*
 * Fills a list of levels with pooled rows and turns a tap on a row into a game start. The first
 * showing builds the rows one by one; later showings keep them and only take the loading screen
 * down. A row's Click looks the menu up through UiMgr and hands over its index. The menu then asks
 * for energy and either opens the ad popup or hides itself and runs GameInit before GameStart.
 */
#include "level/LevelMenu.h"

#include <fmt/format.h>

#include "data/EnergyControl.h"
#include "data/ObjectPool.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiText.h"
#include "game/control/GameControl.h"
#include "services/AdvPopupMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

void UiLevelItem::Awake() {
    levelText = FindWidget<UiText>(gameObject(), "LevelText");
    btn = FindWidget<UiButton>(gameObject(), "Btn");
    if (btn) KeepConnection(btn->onClick.Add([this] { Click(); }));
}

// The index counts from 0 and the label from 1: index 0 shows "1" and index 23 shows "24".
void UiLevelItem::Init(int index) {
    levelIndex = index;
    if (levelText) levelText->SetText(std::to_string(index + 1));
}

void UiLevelItem::Click() {
    if (auto* menu = UiMgr::Instance()->GetMenu<LevelMenu>()) menu->ChooseLevel(levelIndex);
}

void LevelMenu::Awake() {
    if (auto* scroll = FindWidget<UiScrollView>(gameObject(), "Container"))
        container = scroll->Content() ? &scroll->Content()->Object() : nullptr;
    backBtn = FindWidget<UiButton>(gameObject(), "BackBtn");
}

void LevelMenu::OnBindEvent() {
    if (backBtn) KeepConnection(backBtn->onClick.Add([this] { BackHome(); }));
}

void LevelMenu::OnShowAfter() { StartTask(InitLevelList()); }

Task<void> LevelMenu::InitLevelList() {
    if (!isInit) {
        // Set before the first co_await, so a second showing while rows are still arriving does
        // not start another fill and double the list.
        isInit = true;
        for (int i = 0; i < kLevelCount; ++i) {
            GameObject* go = co_await ObjectPool::Instance()->Pop("UiLevelItem", container);
            auto* item = go ? go->GetBehaviour<UiLevelItem>() : nullptr;
            if (!item) continue;  // logged by the pool
            item->Init(i);
            items.Add(item);
        }
    }
    UiMgr::Instance()->HideMenu<LoadingMenu>();
}

void LevelMenu::ChooseLevel(int) {
    // Energy is asked for before anything is hidden, so a refusal leaves the list open and starts
    // no game.
    if (!EnergyControl::Instance()->GetEnergy()) {
        Log::Info("能量不足");
        if (auto* popup = UiMgr::Instance()->GetMenu<AdvPopupMenu>()) popup->ShowRingAdv();
        return;
    }
    Hide();
    GameControl* game = GameControl::Instance();
    game->GameInit();
    game->GameStart();
}

void LevelMenu::BackHome() {
    Hide();
    UiMgr::Instance()->ShowMenu("HomeMenu");
}

void LevelRuleMenu::Awake() {
    startBtn = FindWidget<UiButton>(gameObject(), "StartBtn");
    titleText = FindWidget<UiText>(gameObject(), "TitleText");
    ruleText = FindWidget<UiText>(gameObject(), "RuleText");
}

void LevelRuleMenu::OnBindEvent() {
    if (startBtn) KeepConnection(startBtn->onClick.Add([this] { StartGame(); }));
}

void LevelRuleMenu::SetTile(int index) {
    if (titleText) titleText->SetText(TextFormat("level.ruleTitle", index + 1));
}

void LevelRuleMenu::SetRule(const std::string& text) {
    if (ruleText) ruleText->SetText(text);
}

}  // namespace fm
