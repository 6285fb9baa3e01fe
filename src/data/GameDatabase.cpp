/*
 * Awake starts Init as a task, which awaits LoadData and then fires the callback. The three flags
 * let one load run at a time: a caller arriving meanwhile waits for its outcome. An exception, an
 * error reported by the loader and a missing required type all end up in the same error string, so
 * one branch logs and quits.
 */
#include "data/GameDatabase.h"

#include <fmt/format.h>

#include "data/AssetsLoader.h"
#include "engine/App.h"
#include "engine/GameObject.h"

namespace fm {

void GameDatabase::ReadFields(JsonReader& fields) { label = fields.String("label", label); }

void GameDatabase::Awake() {
    gameObject()->dontDestroyOnLoad = true;
    StartTask(Init());
}

Task<void> GameDatabase::LoadData() {
    if (isReady) co_return;
    if (loading_) {
        co_await WaitUntil([this] { return isReady || failed_; });
        co_return;
    }
    loading_ = true;
    std::shared_ptr<AssetsLoader::RecordSet> set;
    try {
        set = co_await AssetsLoader::LoadRecordsAsync(label);
    } catch (const std::exception& e) {
        set = std::make_shared<AssetsLoader::RecordSet>();
        set->error = fmt::format("configuration records cannot be loaded: {}", e.what());
    }
    // Nothing suspends from here on, so no other task sees this cleared before isReady or failed_
    // is set.
    loading_ = false;
    if (set->error.empty()) {
        // Without these the game would sit on its loading screen or play a pond without ducks.
        auto missing = ConfigRecordTypes::Instance().MissingRequired(set->records);
        if (!missing.empty()) {
            std::filesystem::path assets = App::Current().GetOptions().assetsDir.lexically_normal();
            // A trailing slash leaves the filename empty: "game/assets/" becomes "game/assets",
            // and the message starts with "assets/config".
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
    co_await LoadData();
    if (!isReady || !onRecordsReady) co_return;
    onRecordsReady();
}

void GameDatabase::SetRecordsForTest(std::vector<std::unique_ptr<ConfigRecord>> records) {
    // A record given here stands in for a loaded one of the same type.
    for (auto& record : records) {
        const ConfigRecord& given = *record;
        std::erase_if(dataList, [&given](const auto& loaded) { return typeid(*loaded) == typeid(given); });
    }
    // Appended only after all erasing is done, so two given records of one type both stay and
    // GetData returns the first.
    for (auto& record : records) dataList.push_back(std::move(record));
    isReady = true;
}

}  // namespace fm
