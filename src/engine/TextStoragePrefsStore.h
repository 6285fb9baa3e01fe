#pragma once
// The preferences store over a text key-value storage whose writes may fail: the browser's localStorage
// (engine/browser/BrowserStorage.h), which keeps each value for the page's origin across reloads and
// closed tabs once setItem returns. Values are typed like the file store's (a key read as another kind reads as the
// fallback) and kept under a prefix, so other data of the same origin is never read or cleared.
// A write the storage refuses (full, or storage turned off) is kept in memory, read back from there,
// and written again at most every few seconds; the game tells the player once, as for the file store.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/PrefsStore.h"

namespace fm {

// Text values under text keys. Set and Remove return false when the storage refused the change.
class TextStorage {
public:
    virtual ~TextStorage() = default;
    virtual std::vector<std::string> KeysWithPrefix(const std::string& prefix) = 0;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
};

class TextStoragePrefsStore : public PrefsStore {
public:
    static constexpr const char* kPrefix = "floatmere:";
    struct Options {
        std::chrono::milliseconds retryInterval{5000};
    };

    // Reads every value of ours from `storage` at once; later reads come from memory.
    TextStoragePrefsStore(std::unique_ptr<TextStorage> storage, Options options);
    explicit TextStoragePrefsStore(std::unique_ptr<TextStorage> storage)
        : TextStoragePrefsStore(std::move(storage), Options{}) {}

    int GetInt(const std::string& key, int fallback = 0) override;
    float GetFloat(const std::string& key, float fallback = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& fallback = "") override;
    void SetInt(const std::string& key, int value) override { Put(key, value); }
    void SetFloat(const std::string& key, float value) override { Put(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Put(key, value); }
    bool HasKey(const std::string& key) override { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    SaveHealth Health() const override { return unsaved_.empty() ? SaveHealth::Ok : SaveHealth::WritesFailing; }
    bool TakeSaveTroubleNotice() override;
    void RetryUnsaved() override;

    // How a value is kept as text ("i:42", "f:0.5", "s:text"), and read back; nothing for text that is
    // not one of ours.
    using Value = std::variant<int, float, std::string>;
    static std::string Encode(const Value& value);
    static std::optional<Value> Decode(const std::string& text);

private:
    void Put(const std::string& key, Value value);
    // Writes one change (nothing: remove) to the storage; false when refused.
    bool Write(const std::string& key, const std::optional<Value>& value);
    void Refused(const std::string& key);

    std::unique_ptr<TextStorage> storage_;
    Options options_;
    std::map<std::string, Value> values_;
    std::map<std::string, std::optional<Value>> unsaved_;  // refused by the storage, to be written again
    bool troubleSeen_ = false;
    bool noticeTaken_ = false;
    std::chrono::steady_clock::time_point lastTry_{};
};

}  // namespace fm
