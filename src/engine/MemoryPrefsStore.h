/*
 * Keeps preferences in a map from key to one int, float or string, so nothing outlasts the object
 * and setting a key replaces both its value and its type.
 */
#pragma once
// A preferences store kept in memory only, for tests.
#include <map>
#include <variant>

#include "engine/PrefsStore.h"

namespace fm {

class MemoryPrefsStore : public PrefsStore {
public:
    int GetInt(const std::string& key, int fallback = 0) override;
    float GetFloat(const std::string& key, float fallback = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetInt(const std::string& key, int value) override { values_[key] = value; }
    void SetFloat(const std::string& key, float value) override { values_[key] = value; }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    // True whatever the type, so a key can exist and a getter still return its fallback.
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    void DeleteAll() override { values_.clear(); }

private:
    std::map<std::string, std::variant<int, float, std::string>> values_;
};

}  // namespace fm
