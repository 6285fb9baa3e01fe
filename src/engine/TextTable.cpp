/*
 * Looks up texts by key through two maps, the current language over the default one, and falls
 * back to the key itself. Load replaces both maps at once; without it, the first lookup reads the
 * default table. Lookups, and the part of Load that changes the maps, run under one mutex. Two
 * sets remember misses, one to log each key once and one to report untranslated texts.
 */
#include "engine/TextTable.h"

#include <nlohmann/json.hpp>

#include "engine/JsonReader.h"
#include "engine/Log.h"

namespace fm {

TextTable& TextTable::Shared() {
    static TextTable table;
    return table;
}

std::map<std::string, std::string, std::less<>> TextTable::ReadFile(const std::filesystem::path& file) {
    const std::string shown = file.string();
    const std::string raw = JsonReader::ReadFile(shown, shown);
    // Keys are collected as the parser meets them: the parsed object would keep only one of two equal keys.
    std::map<std::string, std::string, std::less<>> texts;
    std::set<std::string, std::less<>> seen;
    std::string duplicate;
    // Depth 1 means the keys of the outermost object. The first repeated key is kept for the error
    // message, and returning true tells the parser to keep what it read.
    auto watch = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1 && duplicate.empty()) {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!seen.insert(key).second) duplicate = key;
        }
        return true;
    };
    nlohmann::json table;
    try {
        if (JsonReader::NestsDeeperThan(raw, 1)) throw DataError(fmt::format("{}: expected one object of key: text pairs", shown));
        table = nlohmann::json::parse(raw, watch);
    } catch (const nlohmann::json::exception& e) {
        // Parser errors become DataError, the one type LoadDefaultOnce catches.
        throw DataError(fmt::format("{}: not valid JSON ({})", shown, e.what()));
    }
    if (!duplicate.empty()) throw DataError(fmt::format("{}: key \"{}\" is given twice", shown, duplicate));
    // Valid JSON can still be a bare number or a flat array, which has no keys to read.
    if (!table.is_object()) throw DataError(fmt::format("{}: expected one object of key: text pairs", shown));
    for (const auto& [key, value] : table.items()) {
        if (key.empty()) throw DataError(fmt::format("{}: an empty key", shown));
        if (!value.is_string()) throw DataError(fmt::format("{}: key \"{}\": expected a text", shown, key));
        texts.emplace(key, value.get<std::string>());
    }
    return texts;
}

namespace {

std::map<std::string, std::string, std::less<>> ReadIfThere(const std::filesystem::path& file) {
    std::error_code ec;
    // With an error code, exists does not throw; a path that cannot be checked counts as missing.
    if (!std::filesystem::exists(file, ec)) {
        Log::Error("{}: missing; its texts show as their keys", file.string());
        return {};
    }
    return TextTable::ReadFile(file);
}

}  // namespace

void TextTable::Load(const std::filesystem::path& folder, const std::string& language) {
    // Both files are read before the lock is taken and before any member changes, so a DataError
    // leaves the old tables whole. For the default language the second map is a copy, which saves
    // a second read and a second log line.
    auto fallback = ReadIfThere(folder / (std::string(kDefaultLanguage) + ".json"));
    auto texts = language == kDefaultLanguage ? fallback : ReadIfThere(folder / (language + ".json"));
    std::lock_guard lock(mutex_);
    texts_ = std::move(texts);
    fallback_ = std::move(fallback);
    language_ = language;
    missingLogged_.clear();
    missingTranslations_.clear();
    // Keeps a later lookup from replacing these tables with the ones under "assets/text".
    loaded_ = true;
}

// The caller must hold mutex_; locking it again here would deadlock, since std::mutex is not
// recursive.
void TextTable::LoadDefaultOnce() {
    if (loaded_) return;
    // Set before reading, so a table that fails to load is tried and logged once, not at every
    // lookup.
    loaded_ = true;
    try {
        texts_ = ReadFile(std::filesystem::path("assets/text") / (std::string(kDefaultLanguage) + ".json"));
        fallback_ = texts_;
    } catch (const DataError& e) {
        Log::Error("{}", e.what());
    }
}

// The result refers to a string inside a map or set, whose nodes stay put as others are added. A
// reference into the tables lasts until the next Load.
const std::string& TextTable::Get(std::string_view key) {
    std::lock_guard lock(mutex_);
    LoadDefaultOnce();
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    if (auto it = fallback_.find(key); it != fallback_.end()) return it->second;
    auto [it, first] = missingLogged_.emplace(key);
    if (first) Log::Error("text \"{}\": not in the {} table", key, language_);
    return *it;
}

bool TextTable::Has(std::string_view key) {
    std::lock_guard lock(mutex_);
    LoadDefaultOnce();
    return texts_.count(key) > 0 || fallback_.count(key) > 0;
}

const std::string* TextTable::Translation(std::string_view key) {
    std::lock_guard lock(mutex_);
    LoadDefaultOnce();
    if (language_ == kDefaultLanguage) return nullptr;
    auto it = texts_.find(key);
    if (it != texts_.end()) return &it->second;
    // Noted only for a language other than the default, since the default case has returned above.
    missingTranslations_.emplace(key);
    return nullptr;
}

std::set<std::string, std::less<>> TextTable::MissingTranslations() {
    // The set is copied under the lock, so the caller can walk it while other threads add to it.
    std::lock_guard lock(mutex_);
    return missingTranslations_;
}

void LogUnfillableText(std::string_view key, const char* problem) {
    Log::Error("text \"{}\": its placeholders do not fit ({})", key, problem);
}

}  // namespace fm
