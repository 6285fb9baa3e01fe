#pragma once
// The languages the game is written in, and which one a player sees: the one chosen in the settings
// (kept in the preferences store), else the system's when the game has it, else Chinese. Texts are read
// once at start (the records' texts with them), so a new choice shows from the next start on.
#include <functional>
#include <string>
#include <vector>

namespace fm {

class PrefsStore;

namespace GameLanguage {

// The preferences key of the player's choice.
inline constexpr const char* kPrefKey = "language";

// Every language with a text table, the default (the one every text is written in) first.
const std::vector<std::string>& All();
bool IsKnown(const std::string& language);

// The language of the system's locale, from the first of LC_ALL, LC_MESSAGES and LANG that is set:
// "en" for "en_GB.UTF-8", "" for "C" or none.
std::string OfLocale(const std::function<const char*(const char*)>& getEnv);
std::string OfLocale();

// The language to start in: the kept choice if it is a known one, else `localeLanguage` if the game
// has it, else the default.
std::string Choose(PrefsStore& prefs, const std::string& localeLanguage);

// The language after `language` in All(), wrapping round: what the settings' language button switches to.
std::string Next(const std::string& language);

// The text key of a language's own name ("中文", "English").
std::string NameKey(const std::string& language);

}  // namespace GameLanguage
}  // namespace fm
