// The English table against the Chinese one: every text has its English, with the same placeholders and
// links; every record text the game reads is translated; the font draws every English character; and the
// settings' language button keeps the choice for the next start.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

#include "MenuTestApp.h"
#include "RecordTexts.h"
#include "engine/App.h"
#include "engine/gfx/FontCache.h"
#include "engine/widgets/UiButton.h"
#include "engine/widgets/UiText.h"
#include "screens/HomeMenu.h"
#include "screens/SettingsMenu.h"
#include "ui/AlertControl.h"
#include "ui/GameLanguage.h"

namespace fm {
namespace {

using Table = std::map<std::string, std::string, std::less<>>;

Table ReadTable(const char* language) { return TextTable::ReadFile(test::AssetsDir() / "text" / (std::string(language) + ".json")); }

// The placeholders ("{0}", "{1:02}") and link targets of a text, in order.
std::vector<std::string> Fillings(const std::string& text) {
    static const std::regex filling(R"(\{[^{}]*\}|href="[^"]*")");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), filling); it != std::sregex_iterator(); ++it) found.push_back(it->str());
    return found;
}

TEST(Translations, EveryChineseTextHasAnEnglishOneWithTheSamePlaceholdersAndLinks) {
    Table zh = ReadTable("zh"), en = ReadTable("en");
    for (const auto& [key, text] : zh) {
        auto it = en.find(key);
        if (it == en.end()) {
            ADD_FAILURE() << "assets/text/en.json: no text for \"" << key << "\" (zh: \"" << text << "\")";
            continue;
        }
        EXPECT_FALSE(it->second.empty()) << key;
        EXPECT_EQ(Fillings(it->second), Fillings(text)) << "assets/text/en.json: \"" << key << "\"";
    }
    // The other way (English keys that are neither Chinese keys nor record texts) is TextKeys' check.
}

// The record texts (story lines, dresses, skills, the ducks' cards) are read at start through the
// table: one the English table lacks would show in Chinese.
TEST(Translations, EveryRecordTextTheGameReadsIsTranslated) {
    test::MenuTestApp::Setup setup;
    setup.beforeStart = [] { TextTable::Shared().Load(test::AssetsDir() / "text", "en"); };
    test::MenuTestApp game(std::move(setup));
    // Language-neutral texts ("", "0.8kg") need none.
    std::set<std::string> missing;
    for (const auto& key : TextTable::Shared().MissingTranslations()) {
        std::optional<std::string> own = test::RecordTextAt(key);
        ASSERT_TRUE(own) << key << ": the key names no text of the record";
        if (std::any_of(own->begin(), own->end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) missing.insert(key);
    }
    std::string list;
    for (const auto& key : missing) list += "  " + key + "\n";
    EXPECT_TRUE(missing.empty()) << "assets/text/en.json lacks these record texts:\n" << list;
    TextTable::Shared().Load(test::AssetsDir() / "text", TextTable::kDefaultLanguage);
}

TEST(Translations, TheFontDrawsEveryCharacterOfTheEnglishTexts) {
    TTF_Font* font = FontCache::Shared().Get(40);
    ASSERT_NE(font, nullptr) << FontCache::Shared().FontPath();
    std::set<char32_t> lacking;
    for (const auto& [key, text] : ReadTable("en")) {
        for (size_t i = 0; i < text.size();) {
            unsigned char b = static_cast<unsigned char>(text[i]);
            int length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t c = length == 1 ? b : b & (0x7F >> length);
            for (int k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
            i += static_cast<size_t>(length);
            if (c != '\n' && !TTF_GlyphIsProvided32(font, c)) lacking.insert(c);
        }
    }
    std::string shown;
    for (char32_t c : lacking) shown += fmt::format(" U+{:04X}", static_cast<uint32_t>(c));
    EXPECT_TRUE(lacking.empty()) << FontCache::Shared().FontPath() << " has no glyph for" << shown;
}

TEST(Translations, TheSettingsLanguageButtonKeepsTheNextStartsLanguage) {
    test::MenuTestApp game(nullptr, true);
    auto* settings = game.Menu<SettingsMenu>();
    settings->Show();
    game.Frames(2);
    ASSERT_NE(settings->languageBtn, nullptr);
    auto label = [&] { return settings->languageBtn->gameObject()->FindChild("Label")->GetBehaviour<UiText>()->text; };
    const std::string current = TextTable::Shared().Language();
    EXPECT_EQ(label(), Text(GameLanguage::NameKey(current))) << "no choice kept yet: this run's language";
    EXPECT_FALSE(game.app->Prefs().HasKey(GameLanguage::kPrefKey));

    const std::string other = GameLanguage::Next(current);
    settings->languageBtn->Click();
    game.Frames(2);
    EXPECT_EQ(game.app->Prefs().GetString(GameLanguage::kPrefKey), other);
    EXPECT_EQ(label(), Text(GameLanguage::NameKey(other)));
    EXPECT_EQ(AlertControl::Instance()->alertText->text, Text("SettingsMenu.LanguageRestart"));
    EXPECT_EQ(TextTable::Shared().Language(), current) << "this run's texts stay until the next start";

    settings->languageBtn->Click();
    EXPECT_EQ(game.app->Prefs().GetString(GameLanguage::kPrefKey), current);
    EXPECT_EQ(label(), Text(GameLanguage::NameKey(current)));
}

}  // namespace
}  // namespace fm
