#include "data/GameDatabase.h"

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
    auto set = co_await AssetsLoader::LoadRecordsAsync(label);
    if (!self) co_return;
    loading_ = false;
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
    // A record given here stands in for a loaded one of the same type.
    for (auto& record : records) {
        const ConfigRecord& given = *record;
        std::erase_if(dataList, [&given](const auto& loaded) { return typeid(*loaded) == typeid(given); });
    }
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
