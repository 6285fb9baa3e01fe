#include "app/LevelRun.h"

#include <algorithm>
#include <vector>

#include "app/StartSequence.h"
#include "data/GameDatabase.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "game/control/GameControl.h"
#include "level/InitSkillConfigData.h"
#include "level/LevelConfigData.h"
#include "level/LevelControl.h"
#include "level/LevelWaveConfigData.h"
#include "ui/AlertControl.h"
#include "ui/HomeMenu.h"
#include "ui/UiMenuBase.h"
#include "ui/UiMgr.h"

namespace fm {
namespace {

void StartLevel() {
    GameControl* game = GameControl::Instance();
    game->currentGameMode = ConfigData::GameMode::LevelMode;
    game->GameInit();
    game->GameStart();
}

bool StartRun(int levelCount) {
    LevelControl* level = LevelControl::Instance();
    level->Init();
    if (!level->Config()) return false;
    const auto* initSkills = GameDatabase::Instance()->GetData<InitSkillConfigData>();
    if (initSkills && !initSkills->skills.empty()) level->AddInitSkill(initSkills->skills.front());
    level->UpdateLevelTotal(levelCount);
    Log::Info("level run: {} levels and the boss", levelCount);
    StartLevel();
    return true;
}

}  // namespace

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
    if (count < 1 || count > available) {
        Log::Error("--level {}: the level table holds {} levels", count, available);
        return 0;
    }
    return count;
}

Task<void> RunLevelMode(App& app, LevelRunOptions options) {
    co_await WaitUntil{[] { return StartSequenceHasRun(); }};
    // Straight into the pond: whatever menu the start put up steps aside (nothing is agreed or saved).
    co_await NextFrame{};
    for (UiMenuBase* menu : UiMgr::Instance()->ActiveMenus()) menu->Hide();
    int levelCount = ChooseLevelCount(options.levelCount);
    if (levelCount == 0 || !StartRun(levelCount)) {
        app.Quit(2);
        co_return;
    }
    LevelControl* level = LevelControl::Instance();
    AlertControl* alert = AlertControl::Instance();
    while (true) {
        co_await WaitUntil{[level] { return level->IsLevelOver(); }};
        if (level->IsLeft()) co_return;
        int number = level->EndedLevelNumber();
        if (level->IsRunOver()) {
            alert->Alert(level->IsRunWon() ? fmt::format("全部关卡通过！共得{0}分", level->Score())
                                           : fmt::format("闯关结束，共得{0}分", level->Score()));
            if (options.quitAtEnd) app.Quit(0);
            // The run's result menu comes later; home is where the player goes from it.
            UiMgr::Instance()->ShowMenu<HomeMenu>();
            co_return;
        }
        if (!options.goOn) {
            UiMgr::Instance()->ShowMenu<HomeMenu>();
            co_return;
        }
        // The level's own news (a story chapter unlocked) has the line first.
        for (int i = 0; i < options.pauseFrames; ++i) co_await NextFrame{};
        alert->Alert(level->isWin ? fmt::format("第{0}关通过，第{1}关开始", number, level->LevelNumber())
                                  : fmt::format("第{0}关失败，复活后再来一次", number));
        // The reward menu's two ways on: the next level after a win, a revive after a loss.
        if (!level->isWin) level->GameRevive();
        StartLevel();
    }
}

}  // namespace fm
