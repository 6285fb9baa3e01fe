// The text table is the one place of the player-facing texts: every key the code, the layouts and the
// generators name is in it once, every text in it is used, and no Chinese text is left in the code but
// log lines. (The records keep their own texts; a translation names them by place, JsonReader::Text.)
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "RecordTexts.h"
#include "TestSupport.h"
#include "engine/TextTable.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> FilesUnder(const fs::path& folder, std::initializer_list<const char*> extensions) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        for (const char* ext : extensions)
            if (entry.is_regular_file() && entry.path().extension() == ext) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Keys the code names: Text("..."), TextFormat("...", ...) and TextKey("...") for keys kept to look up later
// (not a record's reader.Text("field"), which reads a record's own text).
std::map<std::string, std::string> KeysInCode() {
    static const std::regex use(R"re((?:^|[^.>\w])(?:Text|TextFormat|TextKey)\("([^"]*)")re");
    std::map<std::string, std::string> keys;  // key -> where it is first used
    for (const fs::path& file : FilesUnder(test::SourceDir() / "src", {".cpp", ".h"})) {
        std::string text = ReadAll(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator(); ++it)
            keys.emplace((*it)[1], fs::relative(file, test::SourceDir()).string());
    }
    return keys;
}

void CollectTextKeys(const nlohmann::json& value, const std::string& where, std::map<std::string, std::string>& keys) {
    if (value.is_object()) {
        for (const auto& [name, item] : value.items()) {
            if (name == "textKey" && item.is_string()) keys.emplace(item.get<std::string>(), where);
            else CollectTextKeys(item, where, keys);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) CollectTextKeys(item, where, keys);
    }
}

// Keys the generators take texts by for what they draw themselves (the share pictures): T("...").
std::map<std::string, std::string> KeysInGenerators() {
    static const std::regex use(R"re(\bT\("([^"]*)"\))re");
    std::map<std::string, std::string> keys;
    for (const fs::path& file : FilesUnder(test::SourceDir() / "tools", {".py"})) {
        std::string text = ReadAll(file);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator(); ++it)
            keys.emplace((*it)[1], fs::relative(file, test::SourceDir()).string());
    }
    return keys;
}

std::map<std::string, std::string> KeysInLayouts() {
    std::map<std::string, std::string> keys;
    for (const char* folder : {"menus", "templates"})
        for (const fs::path& file : FilesUnder(test::AssetsDir() / folder, {".json"}))
            CollectTextKeys(nlohmann::json::parse(ReadAll(file)), fs::relative(file, test::SourceDir()).string(), keys);
    return keys;
}

bool IsChinese(char32_t c) { return (c >= 0x3000 && c <= 0x303F) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF); }

bool HasChinese(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        if ((b & 0xF0) != 0xE0 || i + 2 >= s.size()) continue;  // every code point checked is three bytes long
        char32_t c = ((b & 0x0Fu) << 12) | ((static_cast<unsigned char>(s[i + 1]) & 0x3Fu) << 6) |
                     (static_cast<unsigned char>(s[i + 2]) & 0x3Fu);
        if (IsChinese(c)) return true;
    }
    return false;
}

// String literals with Chinese in them, outside comments, on lines that do not log: "file:line: literal".
// A line may say why its text is never shown with a comment "// not shown: ...".
std::vector<std::string> ChineseLiterals(const fs::path& file) {
    std::string text = ReadAll(file);
    std::vector<std::string> lines;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);) lines.push_back(line);
    std::vector<std::string> found;
    int line = 1;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') ++line;
        else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') i = text.find('\n', i) - 1;
        else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            size_t end = text.find("*/", i + 2);
            line += static_cast<int>(std::count(text.begin() + static_cast<long>(i), text.begin() + static_cast<long>(end), '\n'));
            i = end + 1;
        } else if (c == '\'' ) {
            while (++i < text.size() && text[i] != '\'') if (text[i] == '\\') ++i;
        } else if (c == '"') {
            size_t start = i;
            while (++i < text.size() && text[i] != '"' && text[i] != '\n') if (text[i] == '\\') ++i;
            std::string literal = text.substr(start, i - start + 1);
            const std::string& whole = lines[static_cast<size_t>(line - 1)];
            bool exempt = whole.find("Log::") != std::string::npos || whole.find("// not shown:") != std::string::npos;
            if (HasChinese(literal) && !exempt)
                found.push_back(fs::relative(file, test::SourceDir()).string() + ":" + std::to_string(line) + ": " + literal);
        }
    }
    return found;
}

TEST(TextKeys, EveryKeyUsedIsInTheTableOnceAndEveryTextIsUsed) {
    auto table = TextTable::ReadFile(test::AssetsDir() / "text" / "zh.json");  // throws on a key given twice
    auto used = KeysInCode();
    used.merge(KeysInLayouts());
    used.merge(KeysInGenerators());
    ASSERT_GT(used.size(), 100u) << "the scan found almost no keys: has the lookup been renamed?";
    for (const auto& [key, where] : used) EXPECT_TRUE(table.count(key)) << where << ": text \"" << key << "\" is not in assets/text/zh.json";
    for (const auto& [key, text] : table) EXPECT_TRUE(used.count(key)) << "assets/text/zh.json: \"" << key << "\" is used nowhere";
}

// A translation gives the keys of the default table, or the places of record texts.
TEST(TextKeys, EveryOtherLanguageHasOnlyKeysOfTheDefaultOneOrOfRecordTexts) {
    auto defaults = TextTable::ReadFile(test::AssetsDir() / "text" / "zh.json");
    for (const fs::path& file : FilesUnder(test::AssetsDir() / "text", {".json"})) {
        auto texts = TextTable::ReadFile(file);
        EXPECT_FALSE(texts.empty()) << file;
        for (const auto& [key, text] : texts)
            EXPECT_TRUE(defaults.count(key) || (file.stem() != "zh" && test::RecordTextAt(key)))
                << file << ": \"" << key << "\" is neither a key of zh.json nor a record's text";
    }
    EXPECT_TRUE(test::RecordTextAt("StoryData.json#storyChapters[1].chapterItems[0].text"));
    EXPECT_FALSE(test::RecordTextAt("StoryData.json#data.storyChapters[1].chapterItems[0].text")) << "paths start inside \"data\"";
    EXPECT_FALSE(test::RecordTextAt("StoryData.json#storyChapters[1].chapterItems[0].textType"));
    EXPECT_FALSE(test::RecordTextAt("StoryData.json#storyChapters[99].chapterItems[0].text"));
}

TEST(TextKeys, NoPlayerFacingChineseIsLeftInTheCode) {
    std::vector<std::string> found;
    for (const fs::path& file : FilesUnder(test::SourceDir() / "src", {".cpp", ".h"})) {
        auto more = ChineseLiterals(file);
        found.insert(found.end(), more.begin(), more.end());
    }
    std::string list;
    for (const auto& f : found) list += f + "\n";
    EXPECT_TRUE(found.empty()) << "player-facing texts belong in assets/text/zh.json, looked up by key:\n" << list;
}

TEST(TextKeys, TheCodeScanFindsChineseOutsideLogLinesAndComments) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "Sample.cpp") << "// 注释里的中文\n"
                                                "Log::Info(\"日志里的中文\");\n"
                                                "/* 块注释\n 中文 */ auto a = \"shown\";\n"
                                                "char q = '\"'; auto b = \"显示的中文\";\n"
                                                "auto c = s.find(\"：\");  // not shown: splits a record's text\n";
    auto found = ChineseLiterals(dir.Path() / "Sample.cpp");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].find(":5: \"显示的中文\""), std::string::npos) << found[0];
}

}  // namespace
}  // namespace fm
