#pragma once
// Passes every call to the real store and tells the replay recorder what each saved value was when the
// game first touched it, so a replay starts from the very player data the game was played with.
#include <functional>
#include <memory>
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/PrefsStore.h"

namespace fm {

class RecordingPrefsStore : public PrefsStore {
public:
    // `found` gets {"k": key, "t": "i" | "f" | "s" | "-", "v": value}, once per key ("-": none saved).
    RecordingPrefsStore(std::unique_ptr<PrefsStore> inner, std::function<void(const nlohmann::json&)> found);

    int GetInt(const std::string& key, int fallback = 0) override;
    float GetFloat(const std::string& key, float fallback = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    SaveHealth Health() const override { return inner_->Health(); }
    bool TakeSaveTroubleNotice() override { return inner_->TakeSaveTroubleNotice(); }
    void RetryUnsaved() override { inner_->RetryUnsaved(); }
    void SetMergeRule(PrefsMergeRule rule) override { inner_->SetMergeRule(std::move(rule)); }
    bool TakeMissedValuesRead() override { return inner_->TakeMissedValuesRead(); }
    void SetSpaceReclaimer(std::function<bool()> reclaim) override { inner_->SetSpaceReclaimer(std::move(reclaim)); }

    // Fills a store with the values a replay recorded.
    static void Restore(PrefsStore& store, const std::vector<nlohmann::json>& values);

private:
    // Records the key's value as the given kind before the game first reads or changes it.
    void Notice(const std::string& key, char kind);

    std::unique_ptr<PrefsStore> inner_;
    std::function<void(const nlohmann::json&)> found_;
    std::set<std::string> known_;
    bool allDeleted_ = false;  // after DeleteAll the game starts from nothing; no later value is original
};

}  // namespace fm
