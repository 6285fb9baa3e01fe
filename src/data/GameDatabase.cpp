#include "data/GameDatabase.h"

#include "data/AssetsLoader.h"
#include "engine/App.h"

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
    if (!self || !isReady || !onRecordsReady) co_return;
    onRecordsReady();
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

}  // namespace fm
