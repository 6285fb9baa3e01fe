/*
 * Keeps typed preferences in memory and mirrors each change to a text storage that may refuse it.
 * The constructor decodes what the storage holds into values_, and the getters read from that map
 * alone. A change updates values_ first, then goes to the storage; a refused one waits in unsaved_
 * until RetryUnsaved, called from outside, gets it through.
 */
#include "engine/TextStoragePrefsStore.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/Log.h"

namespace fm {

TextStoragePrefsStore::TextStoragePrefsStore(std::unique_ptr<TextStorage> storage, Options options)
    : storage_(std::move(storage)), options_(options) {
    const std::string prefix = kPrefix;
    for (const std::string& stored : storage_->KeysWithPrefix(prefix)) {
        std::optional<std::string> text = storage_->Get(stored);
        std::optional<Value> value = text ? Decode(*text) : std::nullopt;
        // Keys in memory carry no prefix: "floatmere:volume" is held as "volume", and Write puts
        // the prefix back.
        if (value) values_[stored.substr(prefix.size())] = std::move(*value);
        else Log::Error("preferences: the stored value of {} is not readable; it reads as unset", stored);
    }
}

std::string TextStoragePrefsStore::Encode(const Value& value) {
    if (auto* i = std::get_if<int>(&value)) return fmt::format("i:{}", *i);
    // The shortest text that reads back as exactly the same float.
    if (auto* f = std::get_if<float>(&value)) return fmt::format("f:{}", *f);
    return "s:" + std::get<std::string>(value);
}

std::optional<TextStoragePrefsStore::Value> TextStoragePrefsStore::Decode(const std::string& text) {
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const std::string body = text.substr(2);
    // Text is taken before the empty check because "s:" is a valid empty string. An empty number
    // must be refused here: strtol would turn "i:" into 0 without an error.
    if (text[0] == 's') return Value{body};
    if (body.empty()) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno on overflow but does not reset it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    if (text[0] == 'i') {
        long v = std::strtol(body.c_str(), &end, 10);
        // Where long has 64 bits the range test catches "i:3000000000"; where it has 32, strtol
        // reports ERANGE. Trailing characters, as in "i:4x", leave end short of the terminator.
        if (*end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return Value{static_cast<int>(v)};
    }
    if (text[0] == 'f') {
        float v = std::strtof(body.c_str(), &end);
        if (*end != '\0' || !std::isfinite(v)) return std::nullopt;
        return Value{v};
    }
    return std::nullopt;
}

int TextStoragePrefsStore::GetInt(const std::string& key, int fallback) {
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float TextStoragePrefsStore::GetFloat(const std::string& key, float fallback) {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string TextStoragePrefsStore::GetString(const std::string& key, const std::string& fallback) {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

bool TextStoragePrefsStore::Write(const std::string& key, const std::optional<Value>& value) {
    const std::string stored = kPrefix + key;
    return value ? storage_->Set(stored, Encode(*value)) : storage_->Remove(stored);
}

void TextStoragePrefsStore::Refused(const std::string& key) {
    // troubleSeen_ is not cleared after a recovery, so a store logs its first refusal and stays
    // quiet about later ones.
    if (!troubleSeen_) Log::Error("preferences: the browser's storage refused {}; changes are kept until it takes them", key);
    troubleSeen_ = true;
}

void TextStoragePrefsStore::Put(const std::string& key, Value value) {
    values_[key] = value;
    // While earlier changes wait, this one waits behind them, so the storage never sees them out of order.
    if (unsaved_.empty() && Write(key, value)) return;
    // One entry per key: a newer change replaces the waiting one, so a retry writes the latest
    // value.
    unsaved_[key] = std::move(value);
    Refused(key);
}

void TextStoragePrefsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    if (unsaved_.empty() && Write(key, std::nullopt)) return;
    // The removal itself must wait, as an empty optional. Merely dropping the entry would leave
    // the old stored value to come back at the next start.
    unsaved_[key] = std::nullopt;
    Refused(key);
}

void TextStoragePrefsStore::DeleteAll() {
    values_.clear();
    // Waiting writes go too, or a later retry would bring deleted values back.
    unsaved_.clear();
    for (const std::string& stored : storage_->KeysWithPrefix(kPrefix)) {
        const std::string key = stored.substr(std::string(kPrefix).size());
        if (!storage_->Remove(stored)) {
            unsaved_[key] = std::nullopt;
            Refused(key);
        }
    }
}

bool TextStoragePrefsStore::TakeSaveTroubleNotice() {
    if (!troubleSeen_ || noticeTaken_) return false;
    noticeTaken_ = true;
    return true;
}

void TextStoragePrefsStore::RetryUnsaved() {
    if (unsaved_.empty()) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastTry_ < options_.retryInterval) return;
    lastTry_ = now;
    size_t saved = 0;
    for (auto it = unsaved_.begin(); it != unsaved_.end();) {
        // The first refusal ends the pass; entries already written are gone from unsaved_ and the
        // rest wait for the next interval.
        if (!Write(it->first, it->second)) return;
        it = unsaved_.erase(it);
        ++saved;
    }
    Log::Info("preferences: saving works again; {} kept changes saved", saved);
}

}  // namespace fm
