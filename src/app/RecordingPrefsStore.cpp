/*
 * Stands between the game and the real prefs store and reports each key's original value once.
 * Each access by key goes through Notice first, which looks the key up in the inner store and
 * passes the finding to the callback, and only then is the call forwarded. Restore is the way
 * back: it writes such records into a store before a replay.
 */
#include "app/RecordingPrefsStore.h"

#include <nlohmann/json.hpp>

namespace fm {

RecordingPrefsStore::RecordingPrefsStore(std::unique_ptr<PrefsStore> inner, std::function<void(const nlohmann::json&)> found)
    : inner_(std::move(inner)), found_(std::move(found)) {}

namespace {

// The kind a saved value has: a value read as another kind reads as the fallback, so a read that gives
// back each of two different fallbacks is of another kind.
char KindOf(PrefsStore& store, const std::string& key) {
    // Two fallbacks are needed because one could equal the saved value. A saved int 1 gives back 1
    // for the fallback 1, but also for the fallback 2, and so is known as an int. The key must
    // exist, as a missing one would pass for a string.
    if (store.GetInt(key, 1) != 1 || store.GetInt(key, 2) != 2) return 'i';
    if (store.GetFloat(key, 1.0f) != 1.0f || store.GetFloat(key, 2.0f) != 2.0f) return 'f';
    return 's';
}

}  // namespace

void RecordingPrefsStore::Notice(const std::string& key, char kind) {
    if (allDeleted_ || !known_.insert(key).second) return;
    nlohmann::json value = {{"k", key}};
    // What is stored decides the kind, not the call: HasKey passes 's', yet a saved int is still
    // recorded as 'i'.
    if (inner_->HasKey(key)) kind = KindOf(*inner_, key);
    if (!inner_->HasKey(key)) value["t"] = "-";
    else if (kind == 'i') value["t"] = "i", value["v"] = inner_->GetInt(key);
    else if (kind == 'f') value["t"] = "f", value["v"] = inner_->GetFloat(key);
    else value["t"] = "s", value["v"] = inner_->GetString(key);
    found_(value);
}

int RecordingPrefsStore::GetInt(const std::string& key, int fallback) {
    Notice(key, 'i');
    return inner_->GetInt(key, fallback);
}
float RecordingPrefsStore::GetFloat(const std::string& key, float fallback) {
    Notice(key, 'f');
    return inner_->GetFloat(key, fallback);
}
std::string RecordingPrefsStore::GetString(const std::string& key, const std::string& fallback) {
    Notice(key, 's');
    return inner_->GetString(key, fallback);
}
// In the setters Notice has to run before the write, or the new value would be recorded as the
// original.
void RecordingPrefsStore::SetInt(const std::string& key, int value) {
    Notice(key, 'i');
    inner_->SetInt(key, value);
}
void RecordingPrefsStore::SetFloat(const std::string& key, float value) {
    Notice(key, 'f');
    inner_->SetFloat(key, value);
}
void RecordingPrefsStore::SetString(const std::string& key, const std::string& value) {
    Notice(key, 's');
    inner_->SetString(key, value);
}
bool RecordingPrefsStore::HasKey(const std::string& key) {
    Notice(key, 's');
    return inner_->HasKey(key);
}
// The same order matters here: noticed after the deletion, a saved key would be recorded as "-".
void RecordingPrefsStore::DeleteKey(const std::string& key) {
    Notice(key, 's');
    inner_->DeleteKey(key);
}
void RecordingPrefsStore::DeleteAll() {
    allDeleted_ = true;
    inner_->DeleteAll();
}

void RecordingPrefsStore::Restore(PrefsStore& store, const std::vector<nlohmann::json>& values) {
    for (const auto& value : values) {
        // The "k" and "t" entries must be present and be strings; Replay::Parse checks this for
        // values read from a file.
        const std::string key = value["k"];
        const std::string kind = value["t"];
        // A "-" record has no value, so its key stays unset and the game meets its own fallback
        // again.
        if (!value.contains("v")) continue;
        const auto& v = value["v"];
        // A value that does not fit its kind is skipped: 1.5 is refused for an int, while a plain
        // 1 is accepted for a float.
        if (kind == "i" && v.is_number_integer()) store.SetInt(key, v.get<int>());
        else if (kind == "f" && v.is_number()) store.SetFloat(key, v.get<float>());
        else if (kind == "s" && v.is_string()) store.SetString(key, v.get<std::string>());
    }
}

}  // namespace fm
