#pragma once
// The player-facing texts, looked up by key in the current language. Each language has one table,
// <assets>/text/<language>.json: a flat JSON object of keys and UTF-8 texts,
//   {"alert.shareFailed": "分享失败", "level.title": "第 {0} 关", ...}
// A text with placeholders is filled with fmt's rules ("{0}", "{}", "{:02}"). Code and layouts name a
// text only by key; the engine knows no text of its own. Log lines are not player-facing and stay in code.
//
// A key the current language lacks falls back to the default language's text, then to the key itself
// (logged once), so a missing text shows up on screen instead of crashing or showing nothing.
#include <filesystem>
#include <fmt/format.h>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace fm {

class TextTable {
public:
    // The language whose table holds every key; the others may leave keys out.
    static constexpr const char* kDefaultLanguage = "zh";

    // The process's table. Until Load is called it loads the default language from "assets/text" (the
    // working folder's assets) at the first lookup.
    static TextTable& Shared();

    // Reads one table file. Throws DataError, naming the file and the key, for an unreadable, oversized or
    // malformed file, a value that is not text, or a key given twice (the raw text is read for that:
    // a JSON library keeps only one of two equal keys).
    static std::map<std::string, std::string, std::less<>> ReadFile(const std::filesystem::path& file);

    // Reads `folder`/<language>.json, and the default language's table beneath it. A missing table is
    // logged and leaves its texts to the fallbacks (as a missing layout leaves its menu out); a table that
    // cannot be read throws DataError, and the table in use stays as it was.
    void Load(const std::filesystem::path& folder, const std::string& language = kDefaultLanguage);
    const std::string& Language() const { return language_; }

    // The text of `key`: see the fallbacks above.
    const std::string& Get(std::string_view key);
    bool Has(std::string_view key);
    // The current language's own text of `key` when it is not the default language and has one, else
    // nullptr: the records keep their texts in the default language, and a translation names them by
    // their place (JsonReader::Text).
    const std::string* Translation(std::string_view key);
    // The record texts Translation was asked for that the current language lacks (they show in the
    // default language), since the last Load: what a translation still has to give.
    std::set<std::string, std::less<>> MissingTranslations();

private:
    void LoadDefaultOnce();

    std::mutex mutex_;  // lookups are safe from any thread
    bool loaded_ = false;
    std::string language_ = kDefaultLanguage;
    std::map<std::string, std::string, std::less<>> texts_;     // the current language
    std::map<std::string, std::string, std::less<>> fallback_;  // the default language
    std::set<std::string, std::less<>> missingLogged_;
    std::set<std::string, std::less<>> missingTranslations_;
};

// Marks a key that is kept (in a table, a constant) and looked up later, so the key check finds it.
constexpr const char* TextKey(const char* key) { return key; }

// The text of `key` in the current language.
inline const std::string& Text(std::string_view key) { return TextTable::Shared().Get(key); }

// The text of `key` with its placeholders filled. A text whose placeholders do not fit the arguments (a
// translation's typing error) is logged and shown unfilled.
void LogUnfillableText(std::string_view key, const char* problem);
template <class... Args>
std::string TextFormat(std::string_view key, const Args&... args) {
    const std::string& text = Text(key);
    try {
        return fmt::format(fmt::runtime(text), args...);
    } catch (const fmt::format_error& e) {
        LogUnfillableText(key, e.what());
        return text;
    }
}

}  // namespace fm
