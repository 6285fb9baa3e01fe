#include "app/LevelRun.h"

#include <algorithm>
#include <vector>

#include "app/StartSequence.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiToggle.h"
#include "engine/widgets/UiToggleGroup.h"
#include "game/control/GameControl.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelConfigData.h"
#include "level/LevelControl.h"
#include "level/LevelGameOverMenu.h"
#include "level/LevelInitMenu.h"
#include "level/LevelRewardMenu.h"
#include "level/LevelWaveConfigData.h"
#include "level/UiInitSkillItem.h"
#include "level/UiLevelDifficultyToggle.h"
#include "level/UiUpgradeSkillItem.h"
#include "meta/FishRewardMenu.h"
#include "services/AdSdkControl.h"
#include "services/AdvPopupMenu.h"
#include "ui/LoadingMenu.h"
#include "ui/UiMenuBase.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

// Init has to come first, as the config is tested right after it. A false return leaves
// GameControl untouched, and the caller then quits with status 2. The mode is set before GameInit
// and GameStart so that both already run in level mode. A missing or empty skill table is no
// failure: the run then starts without an initial skill.
bool StartRun(int levelCount) {
    LevelControl* level = LevelControl::Instance();
    level->Init();
    if (!level->Config()) return false;
    const auto* initSkills = GameDatabase::Instance()->GetData<InitSkillConfigData>();
    if (initSkills && !initSkills->skills.empty()) level->AddInitSkill(initSkills->skills.front());
    level->UpdateLevelTotal(levelCount);
    Log::Info("level run: {} levels and the boss", levelCount);
    GameControl* game = GameControl::Instance();
    game->currentGameMode = ConfigData::GameMode::LevelMode;
    game->GameInit();
    game->GameStart();
    return true;
}

// A null button, or one inactive anywhere up its hierarchy, is passed over silently. Callers that
// need to know whether the press worked must look at its effect, as PlayInitMenu does.
void Press(UiButton* button) {
    if (button && button->gameObject()->ActiveInHierarchy()) button->Click();
}

// The preparation menu: an initial skill drawn from the seed, the difficulty of `levelCount` levels (the
// menu's default when none has that many), and the start.
Task<bool> PlayInitMenu(int levelCount) {
    LevelInitMenu* menu = UiMgr::Instance()->GetMenu<LevelInitMenu>();
    if (!menu) co_return false;
    // The rows and toggles below are read only once the menu is both shown and filled.
    co_await WaitUntil([menu] { return menu->IsShow() && menu->IsFilled(); });
    if (!menu->skills.empty()) {
        // The upper bound of Range is exclusive, so three rows give an index from 0 to 2. The
        // empty check above keeps the range from being empty.
        UiInitSkillItem* row = menu->skills[static_cast<size_t>(Random::Range(0, static_cast<int>(menu->skills.size())))];
        if (row->btn) row->btn->Click();
    }
    if (menu->difficultyToggle)
        for (UiToggle* toggle : menu->difficultyToggle->Toggles())
            if (auto* d = toggle->gameObject()->GetBehaviour<UiLevelDifficultyToggle>(); d && d->LevelTotal() == levelCount)
                toggle->SetIsOn(true);
    Press(menu->startBtn);
    // Press reports nothing, so a menu that still shows is the sign that the start was refused.
    // There is no await in between: the check counts on the click hiding the menu before it
    // returns.
    if (menu->IsShow()) {
        Log::Error("level run: the preparation menu did not start the run (no energy?)");
        co_return false;
    }
    co_return true;
}

// The dearest offer the run's money covers, or nullptr.
UiUpgradeSkillItem* BestAffordableOffer(const LevelRewardMenu& menu, const std::vector<UiUpgradeSkillItem*>& refused) {
    // The comparison is strict, so the first of equally dear rows wins. With money 50 and prices
    // 30, 50, 50 and 80, the 30 is taken first, the first 50 replaces it, the second 50 does not,
    // and 80 is skipped as too dear.
    UiUpgradeSkillItem* best = nullptr;
    int money = LevelControl::Instance()->Money();
    for (UiUpgradeSkillItem* row : menu.skills) {
        if (std::find(refused.begin(), refused.end(), row) != refused.end() || row->Price() > money) continue;
        if (!best || row->Price() > best->Price()) best = row;
    }
    return best;
}

// The revive of a lost level as a player gets it: the button, the offer's video (or, between videos, the
// share), the advertisement watched to its end. False when the offer has nothing left to give, or nothing
// came of it within a minute.
Task<bool> Revive(LevelRewardMenu& menu) {
    LevelControl* level = LevelControl::Instance();
    if (!AdSdkControl::Instance()->IsInitialised()) {
        // No advertising in this run (a headless run never passes the age gate that starts it): the
        // revive is granted as its video would grant it.
        Log::Info("level run: revive (no advertising in this run)");
        menu.ToReviveLevel();
        co_return true;
    }
    Log::Info("level run: revive");
    Press(menu.reviveBtn);
    AdvPopupMenu* offer = UiMgr::Instance()->GetMenu<AdvPopupMenu>();
    for (int tries = 0; tries < 120 && offer && offer->IsShow(); ++tries) {
        // A video still loading says so and stays offered: the press is made again half a second later.
        if (offer->videoBtn && offer->videoBtn->gameObject()->ActiveInHierarchy()) Press(offer->videoBtn);
        else if (offer->shareBtn && offer->shareBtn->gameObject()->ActiveInHierarchy()) Press(offer->shareBtn);
        else break;
        co_await WaitSeconds(0.5f);
    }
    if (offer && offer->IsShow()) {
        Log::Info("level run: no video or share is left for the revive");
        offer->Hide();
        co_return false;
    }
    for (int frames = 0; frames < 3600 && level->IsLevelOver() && !level->IsLeft(); ++frames) co_await NextFrame{};
    co_return !level->IsLevelOver();
}

Task<bool> PlayRewardMenu() {
    LevelRewardMenu* menu = UiMgr::Instance()->GetMenu<LevelRewardMenu>();
    if (!menu) co_return false;
    co_await WaitUntil([menu] { return menu->IsShow() && menu->IsReady(); });
    // A lost level may pay fish; their menu lies over the reward menu (and, left open, over the next
    // level's pond, taking every touch), so they are taken first, as a player must.
    if (auto* fish = UiMgr::Instance()->GetMenu<FishRewardMenu>(); fish && fish->IsShow()) Press(fish->fishRewardBtn);
    std::vector<UiUpgradeSkillItem*> refused;
    while (UiUpgradeSkillItem* offer = BestAffordableOffer(*menu, refused)) {
        if (offer->buyBtn) offer->buyBtn->Click();
        if (std::find(menu->skills.begin(), menu->skills.end(), offer) != menu->skills.end()) refused.push_back(offer);
        co_await NextFrame{};
        co_await WaitUntil([menu] { return menu->IsReady(); });
    }
    if (LevelControl::Instance()->IsWin()) {
        Press(menu->startBtn);
        co_return true;
    }
    if (!co_await Revive(*menu)) {
        // A person without a revive starts again; the scripted run ends here.
        Log::Info("run over: lost at level {}, score {} (no revive to be had)", LevelControl::Instance()->LevelNumber(),
                  LevelControl::Instance()->Score());
        co_return false;
    }
    co_return true;
}

}  // namespace

// Any request of 0 or less means the smallest difficulty, or the whole table when no difficulties
// are listed. With 20 table entries and totals of 10 and 15, a request of 0 gives 10, 12 gives 12,
// and 25 gives 0.
int ChooseLevelCount(int requested) {
    const auto* data = GameDatabase::Instance()->GetData<LevelConfigData>();
    const auto* table = GameDatabase::Instance()->GetData<LevelWaveConfigData>();
    if (!data || !table) {
        Log::Error("--level: the level records are missing");
        return 0;
    }
    int available = static_cast<int>(table->levelWaveConfigs.size());
    int count = requested;
    if (count <= 0) {
        const auto& totals = data->difficultyLevelTotals;
        count = totals.empty() ? available : *std::min_element(totals.begin(), totals.end());
    }
    // The default is checked like a typed number, so a difficulty larger than the table is refused
    // too. An empty table ends here as well, because no count can pass.
    if (count < 1 || count > available) {
        Log::Error("--level {}: the level table holds {} levels", count, available);
        return 0;
    }
    return count;
}

Task<void> RunLevelMode(App& app, LevelRunOptions options) {
    co_await WaitUntil([] { return StartSequenceHasRun(); });
    // Straight into the level mode: whatever menu the start put up steps aside (nothing is agreed or saved).
    co_await NextFrame{};
    for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
    int levelCount = ChooseLevelCount(options.levelCount);
    if (levelCount == 0) {
        app.Quit(2);
        co_return;
    }
    if (options.fromMenu) {
        GameControl::Instance()->currentGameMode = ConfigData::GameMode::LevelMode;
        UiMgr* ui = UiMgr::Instance();
        ui->ShowMenu<LoadingMenu>();
        ui->ShowMenu<LevelInitMenu>();
        if (!options.scripted) co_return;
        if (!co_await PlayInitMenu(levelCount)) {
            if (options.quitAtEnd) app.Quit(2);
            co_return;
        }
    } else if (!StartRun(levelCount)) {
        app.Quit(2);
        co_return;
    }
    if (!options.scripted) co_return;
    LevelControl* level = LevelControl::Instance();
    while (true) {
        co_await WaitUntil([level] { return level->IsLevelOver(); });
        if (level->IsLeft()) co_return;
        if (level->IsRunOver()) {
            LevelGameOverMenu* result = UiMgr::Instance()->GetMenu<LevelGameOverMenu>();
            if (!result) co_return;
            co_await WaitUntil([result] { return result->IsShow() && result->IsReady(); });
            Log::Info("level run: the result menu shows, score {}", level->Score());
            if (options.quitAtEnd) {
                app.Quit(0);
                co_return;
            }
            Press(result->backBtn);
            co_return;
        }
        if (!co_await PlayRewardMenu()) {
            if (options.quitAtEnd) app.Quit(0);
            co_return;
        }
        co_await WaitUntil([level] { return !level->IsLevelOver() || level->IsLeft(); });
    }
}

}  // namespace fm
