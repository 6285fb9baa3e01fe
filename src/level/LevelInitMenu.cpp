/*
 * Prepares a level run: the player picks an initial skill and a difficulty, then starts. Each
 * opening rebuilds the skill rows from the config data in a task that spans frames and takes the
 * loading menu away when done. Normally one row is selected at a time; after the get-all offer,
 * isSelectAllSkill lifts that limit. EnterLevel reads the selection back from the rows, hands it
 * to LevelControl and starts the game.
 */
#include "level/LevelInitMenu.h"

#include "data/EnergyControl.h"
#include "data/GameDatabase.h"
#include "data/ObjectPool.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/TextTable.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiText.h"
#include "engine/widgets/UiToggle.h"
#include "engine/widgets/UiToggleGroup.h"
#include "game/control/GameControl.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelControl.h"
#include "level/LevelGuideMenu.h"
#include "level/UiInitSkillItem.h"
#include "level/UiLevelDifficultyToggle.h"
#include "services/AdvControl.h"
#include "services/AdvPopupMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/MenuWidgets.h"
#include "ui/UiMgr.h"

namespace fm {

// Only the toggle's name is kept here; Awake looks the widget up, so the fields must be read
// before it runs.
void LevelInitMenu::ReadFields(JsonReader& fields) {
    UiMenuBase::ReadFields(fields);
    defaultToggleName_ = fields.String("defaultToggle", "");
}

void LevelInitMenu::Awake() {
    GameObject* root = gameObject();
    if (auto* scroll = FindWidget<UiScrollView>(root, "SkillContainer"))
        skillContainer = scroll->Content() ? &scroll->Content()->Object() : nullptr;
    difficultyToggle = FindWidget<UiToggleGroup>(root, "DifficultyToggle");
    if (!defaultToggleName_.empty()) defaultToggle = FindWidget<UiToggle>(root, defaultToggleName_);
    settingBtn = FindWidget<UiButton>(root, "SettingBtn");
    startBtn = FindWidget<UiButton>(root, "StartBtn");
    getAllBtn = FindWidget<UiButton>(root, "GetAllBtn");
    levelText = FindWidget<UiText>(root, "LevelText");
    guideBtn = FindWidget<UiButton>(root, "GuideBtn");
}

void LevelInitMenu::OnBindEvent() {
    if (startBtn) KeepConnection(startBtn->onClick.Add([this] { EnterLevel(); }));
    if (settingBtn) KeepConnection(settingBtn->onClick.Add([this] { OpenSetting(); }));
    if (getAllBtn) KeepConnection(getAllBtn->onClick.Add([this] { GetAllSkill(); }));
    if (guideBtn) KeepConnection(guideBtn->onClick.Add([this] { OpenGuide(); }));
}

void LevelInitMenu::OnShowAfter() {
    if (levelText) levelText->SetText(TextFormat("level.name", 1));
    StartTask(InitSkillList());
    // Every opening goes back to the default difficulty, whatever was chosen last time.
    if (defaultToggle) defaultToggle->SetIsOn(true);
    // The offer says itself when no video or share is left.
    if (getAllBtn) getAllBtn->gameObject()->SetActive(true);
    AdvControl::Instance()->LoadRewardVideoAd(AdvControl::RewardVideoType::LevelMode_GetAllSkill);
}

// The back pointer is cleared before Remove so that a row leaving the list no longer refers to
// this menu. currentSelectItem points into the same rows and has to be dropped with them.
void LevelInitMenu::ClearSkills() {
    for (UiInitSkillItem* row : skills) {
        row->menu = nullptr;
        row->Remove();
    }
    skills.clear();
    currentSelectItem = nullptr;
}

Task<void> LevelInitMenu::InitSkillList() {
    filling_ = true;
    ClearSkills();
    const auto* data = GameDatabase::Instance()->GetData<InitSkillConfigData>();
    // Rows are awaited one by one, which keeps them in the order of the config data.
    if (data)
        for (const InitSkillConfig& skill : data->skills) co_await CreateSkillItem(skill);
    isSelectAllSkill = false;
    // The first row is registered as the current one before it is selected, so a run has a skill
    // by default. With no rows nothing is selected.
    if (!skills.empty() && SelectSkill(skills.front())) skills.front()->Select();
    filling_ = false;
    UiMgr::Instance()->HideMenu<LoadingMenu>();
}

// `skill` is a reference held across the wait for the pool, so the config record must outlive this
// task.
Task<void> LevelInitMenu::CreateSkillItem(const InitSkillConfig& skill) {
    GameObject* go = co_await ObjectPool::Instance()->Pop("UiInitSkillItem", skillContainer);
    if (!go) co_return;  // logged by the pool
    auto* row = go->GetBehaviour<UiInitSkillItem>();
    if (!row) {
        Log::Error("template \"UiInitSkillItem\" has no UiInitSkillItem");
        co_return;
    }
    row->menu = this;
    row->Init(skill);
    skills.push_back(row);
}

// With row A current, selecting B force-unselects A and makes B current; selecting A again changes
// nothing. In select-all mode the rows are independent and currentSelectItem is left alone.
bool LevelInitMenu::SelectSkill(UiInitSkillItem* row) {
    if (isSelectAllSkill) return true;
    if (currentSelectItem && currentSelectItem != row) currentSelectItem->UnSelect(true);
    currentSelectItem = row;
    return true;
}

// Tells whether a row may be unselected. In single mode only a forced call may, so the player
// can't empty the selection; SelectSkill passes force when it moves to another row.
bool LevelInitMenu::UnSelectSkill(UiInitSkillItem*, bool force) { return isSelectAllSkill || force; }

void LevelInitMenu::GetAllSkill() {
    // The callback may come after this menu was hidden or destroyed, so it holds a Ref and checks
    // both before granting the skills.
    Ref<LevelInitMenu> self(this);
    if (auto* popup = UiMgr::Instance()->GetMenu<AdvPopupMenu>())
        popup->ShowGetAllSkillAdv([self] {
            if (LevelInitMenu* menu = self.Get(); menu && menu->IsShow()) menu->ToGetAllSkill();
        });
}

void LevelInitMenu::ToGetAllSkill() {
    currentSelectItem = nullptr;
    // Set before the rows are selected, so that SelectSkill returns early instead of unselecting
    // the previous row.
    isSelectAllSkill = true;
    for (UiInitSkillItem* row : skills) row->Select();
    if (getAllBtn) getAllBtn->gameObject()->SetActive(false);
}

// Gives 0 when there is no toggle group, no active toggle or no difficulty component on it;
// EnterLevel then keeps the run length it has.
int LevelInitMenu::ChosenLevelTotal() const {
    UiToggle* on = difficultyToggle ? difficultyToggle->FirstActiveToggle() : nullptr;
    auto* difficulty = on ? on->gameObject()->GetBehaviour<UiLevelDifficultyToggle>() : nullptr;
    return difficulty ? difficulty->LevelTotal() : 0;
}

void LevelInitMenu::EnterLevel() {
    if (!EnergyControl::Instance()->GetEnergy()) {
        Log::Info("能量不足");
        if (auto* popup = UiMgr::Instance()->GetMenu<AdvPopupMenu>()) popup->ShowRingAdv();
        return;
    }
    int levelTotal = ChosenLevelTotal();
    Hide();
    LevelControl* level = LevelControl::Instance();
    // Init gives the run fresh statistics, so it must come before the skills and the level total
    // are applied.
    level->Init();
    std::string chosen;
    for (UiInitSkillItem* row : skills)
        if (row->IsSelect() && row->Config()) {
            level->AddSkill(*row->Config());
            chosen += (chosen.empty() ? "" : ", ") + row->Config()->desc;
        }
    if (levelTotal > 0) level->UpdateLevelTotal(levelTotal);
    Log::Info("level run: {} levels and the boss; initial skills: {}", levelTotal, chosen.empty() ? "none" : chosen);
    GameControl* game = GameControl::Instance();
    // The mode must be set before GameInit, which prepares the level only in level mode; GameStart
    // follows last.
    game->currentGameMode = ConfigData::GameMode::LevelMode;
    game->GameInit();
    game->GameStart();
}

void LevelInitMenu::OpenSetting() { UiMgr::Instance()->ShowMenu("SettingsMenu"); }

void LevelInitMenu::OpenGuide() { UiMgr::Instance()->ShowMenu<LevelGuideMenu>(); }

}  // namespace fm
