#include "data/GameDatabase.h"

#include <fmt/format.h>

#include "data/AssetsLoader.h"
#include "data/GameData.h"
#include "engine/App.h"
#include "game/control/GameControl.h"
#include "services/OnlineControl.h"
#include "ui/UiMgr.h"

namespace fm {

void GameDatabase::ReadFields(JsonReader& fields) { label = fields.String("label", label); }

void GameDatabase::Awake() {
    gameObject()->dontDestroyOnLoad = true;
    App::Current().GetScheduler().Spawn(Init());
}

Task<void> GameDatabase::LoadData() {
    if (isReady) co_return;
    if (loading_) {
        co_await WaitUntil{[this] { return isReady || failed_; }};
        co_return;
    }
    loading_ = true;
    Ref<GameDatabase> self(this);
    std::shared_ptr<AssetsLoader::RecordSet> set;
    try {
        set = co_await AssetsLoader::LoadRecordsAsync(label);
    } catch (const std::exception& e) {
        set = std::make_shared<AssetsLoader::RecordSet>();
        set->error = fmt::format("configuration records cannot be loaded: {}", e.what());
    }
    if (!self) co_return;
    loading_ = false;
    if (set->error.empty()) {
        // Without these the game would sit on its loading screen or play a pond without ducks.
        auto missing = ConfigRecordTypes::Instance().MissingRequired(set->records);
        if (!missing.empty()) {
            std::filesystem::path assets = App::Current().GetOptions().assetsDir.lexically_normal();
            if (assets.filename().empty()) assets = assets.parent_path();
            set->error = fmt::format("{}/config: no record of type \"{}\" carries the label \"{}\"", assets.filename().string(),
                                     missing.front(), label);
        }
    }
    if (!set->error.empty()) {
        failed_ = true;
        Log::Error("{}", set->error);
        App::Current().Quit(kConfigErrorStatus);
        co_return;
    }
    for (auto& record : set->records) dataList.push_back(std::move(record));
    isReady = true;
}

Task<void> GameDatabase::Init() {
    Ref<GameDatabase> self(this);
    co_await LoadData();
    if (!self || !isReady || !runStartSequence) co_return;
    RunStartSequence();
    isStarted = true;
    Log::Info("start sequence finished {:.1f} ms after start-up", App::Current().MillisecondsSinceCreation());
}

void GameDatabase::SetRecordsForTest(std::vector<std::unique_ptr<ConfigRecord>> records) {
    for (auto& record : records) dataList.push_back(std::move(record));
    isReady = true;
}

void RunStartSequence() {
    Log::Info("start: GameData.Load");
    GameData::Instance()->Load();
    Log::Info("start: UiMgr.Init");
    UiMgr::Instance()->Init();
    Log::Info("start: OnlineControl.Init");
    OnlineControl::Instance()->Init();
    Log::Info("start: GameControl.Init");
    GameControl::Instance()->Init();
}

}  // namespace fm
