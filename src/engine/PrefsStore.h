#pragma once
// The key-value preferences store: int, float and string values under string keys. A missing key reads
// as the given fallback. Every Set is durable before it returns (for the file store) or, when the file
// cannot be written right now, kept in memory and saved as soon as it can be.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace fm {

// Whether changes reach the disk right now.
enum class SaveHealth {
    Ok,             // every change is saved as it is made
    ReadOnly,       // the file or its folder cannot be written; changes are kept in memory
    WritesFailing,  // writes fail (locked by another program, disk full, I/O error); changes are kept
};

// A stored value; the index is its kind (0 int, 1 float, 2 text).
using PrefsValue = std::variant<int64_t, float, std::string>;

// The saved value of any key, read from the file (nothing when it has none).
using PrefsSavedLookup = std::function<std::optional<PrefsValue>(const std::string& key)>;

// Joins a saved value this run could not read with the run's own change to the same key, once the saved
// one can be read: returns the value to save. Keys the run never changed are not asked about.
using PrefsMergeRule = std::function<PrefsValue(const std::string& key, const PrefsValue& saved, const PrefsValue& run,
                                                const PrefsSavedLookup& savedOf)>;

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

    // The game polls these once a frame: it tells the player once when progress stops being saved, and
    // gives the store a chance to save what it kept (the store limits how often it really tries).
    virtual SaveHealth Health() const { return SaveHealth::Ok; }
    // True exactly once per run, the first time changes could not be saved.
    virtual bool TakeSaveTroubleNotice() { return false; }
    virtual void RetryUnsaved() {}

    // Without a rule, a change to a value the run could not read stays in memory and the saved one is kept.
    virtual void SetMergeRule(PrefsMergeRule) {}
    // True once each time values this run could not read have become readable (and were merged): what
    // the game holds of them is then out of date and is read again.
    virtual bool TakeMissedValuesRead() { return false; }
    // Called when a write fails for lack of disk space, before the change is kept in memory: true when it
    // freed some (other, less precious files gave way), and the write is tried again at once.
    virtual void SetSpaceReclaimer(std::function<bool()>) {}
};

}  // namespace fm
