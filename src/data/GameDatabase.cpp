#include "data/GameDatabase.h"

#include "data/AssetsLoader.h"
#include "engine/App.h"

namespace fm {

void GameDatabase::ReadFields(JsonReader& fields) { label = fields.String("label", label); }

void GameDatabase::Awake() {
    gameObject()->dontDestroyOnLoad = true;
    StartTask(Init());
}

Task<void> GameDatabase::LoadData() {
    if (isReady) co_return;
    if (loading_) {
        co_await WaitUntil{[this] { return isReady || failed_; }};
        co_return;
    }
    loading_ = true;
    auto set = co_await AssetsLoader::LoadRecordsAsync(label);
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
    co_await LoadData();
    if (!isReady || !onRecordsReady) co_return;
    onRecordsReady();
}

void GameDatabase::SetRecordsForTest(std::vector<std::unique_ptr<ConfigRecord>> records) {
    for (auto& record : records) dataList.push_back(std::move(record));
    isReady = true;
}

}  // namespace fm
