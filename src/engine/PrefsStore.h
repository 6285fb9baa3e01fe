#pragma once
// The key-value preferences store: int, float and string values under string keys. A missing key reads
// as the given fallback. Every Set is durable before it returns (for the file store).
#include <memory>
#include <string>

namespace fm {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual int GetInt(const std::string& key, int fallback = 0) = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
};

}  // namespace fm
