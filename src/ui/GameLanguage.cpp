/*
 * Picks the start language by checking two candidates, the stored choice and the locale's code,
 * against one list of known languages. OfLocale cuts an environment value down to a bare
 * lower-case code, which may be one the game does not have, so Choose tests it before use. Choose
 * reads the store but does not write to it.
 */
#include "ui/GameLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/PrefsStore.h"
#include "engine/TextTable.h"

namespace fm::GameLanguage {

const std::vector<std::string>& All() {
    static const std::vector<std::string> languages{TextTable::kDefaultLanguage, "en"};
    return languages;
}

bool IsKnown(const std::string& language) {
    const auto& all = All();
    return std::find(all.begin(), all.end(), language) != all.end();
}

std::string OfLocale(const std::function<const char*(const char*)>& getEnv) {
    // The first variable with a value decides alone: LC_ALL=C gives "" even when LANG is en_GB.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getEnv(name);
        if (!value || !*value) continue;  // an empty variable counts as unset, as for setlocale
        std::string locale(value);
        std::string language;
        // Stops at the first character that is no letter, so "zh_CN.UTF-8" gives "zh".
        for (char c : locale) {
            if (!std::isalpha(static_cast<unsigned char>(c))) break;
            language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        // "C" and "POSIX" name no language.
        return language == "c" || language == "posix" ? "" : language;
    }
    return "";
}

std::string OfLocale() {
    return OfLocale([](const char* name) { return std::getenv(name); });
}

std::string Choose(PrefsStore& prefs, const std::string& localeLanguage) {
    std::string kept = prefs.GetString(kPrefKey, "");
    if (IsKnown(kept)) return kept;
    if (IsKnown(localeLanguage)) return localeLanguage;
    return TextTable::kDefaultLanguage;
}

std::string Next(const std::string& language) {
    const auto& all = All();
    auto it = std::find(all.begin(), all.end(), language);
    // An unknown language and the last one both lead to the front; the first test keeps ++it from
    // running on end().
    if (it == all.end() || ++it == all.end()) return all.front();
    return *it;
}

std::string NameKey(const std::string& language) {
    if (language == "en") return TextKey("language.name.en");
    return TextKey("language.name.zh");
}

}  // namespace fm::GameLanguage
