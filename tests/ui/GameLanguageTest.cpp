// Which language a player sees: the kept choice, else the system's locale when the game has it, else
// Chinese; and the settings' button that changes the kept choice.
#include <gtest/gtest.h>

#include <map>

#include "engine/MemoryPrefsStore.h"
#include "ui/GameLanguage.h"

namespace fm {
namespace {

TEST(GameLanguage, TheLocaleIsReadLikeSetlocaleReadsIt) {
    struct Case {
        std::map<std::string, std::string> env;
        const char* language;
    };
    const std::vector<Case> cases = {
        {{}, ""},
        {{{"LANG", "en_GB.UTF-8"}}, "en"},
        {{{"LANG", "en"}}, "en"},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh"},
        {{{"LANG", "C.UTF-8"}}, ""},
        {{{"LANG", "POSIX"}}, ""},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "zh_CN.UTF-8"}}, "en"},       // the messages' category first
        {{{"LC_ALL", "zh_TW.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "zh"},     // LC_ALL over everything
        {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, "en"},                       // an empty one counts as unset
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, ""},                         // C is a choice: no language
    };
    for (const Case& c : cases) {
        auto getEnv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        std::string shown;
        for (const auto& [k, v] : c.env) shown += k + "=" + v + " ";
        EXPECT_EQ(GameLanguage::OfLocale(getEnv), c.language) << shown;
    }
}

TEST(GameLanguage, TheKeptChoiceComesFirstThenTheLocaleThenChinese) {
    MemoryPrefsStore prefs;
    EXPECT_EQ(GameLanguage::Choose(prefs, ""), "zh");
    EXPECT_EQ(GameLanguage::Choose(prefs, "fr"), "zh") << "a language the game lacks";
    EXPECT_EQ(GameLanguage::Choose(prefs, "en"), "en");
    prefs.SetString(GameLanguage::kPrefKey, "zh");
    EXPECT_EQ(GameLanguage::Choose(prefs, "en"), "zh") << "the player's choice over the system's";
    prefs.SetString(GameLanguage::kPrefKey, "en");
    EXPECT_EQ(GameLanguage::Choose(prefs, ""), "en");
    prefs.SetString(GameLanguage::kPrefKey, "klingon");
    EXPECT_EQ(GameLanguage::Choose(prefs, "en"), "en") << "a kept value the game does not know is passed over";
}

TEST(GameLanguage, TheButtonGoesRoundEveryLanguage) {
    EXPECT_EQ(GameLanguage::All().front(), "zh");
    EXPECT_EQ(GameLanguage::Next("zh"), "en");
    EXPECT_EQ(GameLanguage::Next("en"), "zh");
    EXPECT_EQ(GameLanguage::Next("??"), "zh");
}

}  // namespace
}  // namespace fm
