// The text table: reading a language's file (every fault named), lookups with their fallbacks, and
// texts with placeholders.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "engine/JsonReader.h"
#include "engine/Log.h"
#include "engine/TextTable.h"

namespace fm {
namespace {

// Small language files are written to a temporary folder and read back, either by ReadFile alone
// to compare its error texts or through the shared table for lookups. That table outlives a test,
// so the fixture loads the real texts again at the end. Tests that rewrite a file call Load
// afterwards to bring the new texts in. The stream here is a temporary, closed at the end of the
// statement, so the file is complete before anything reads it.
void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Gives the fault's text, or an empty string when the file reads without one. Other exception
// types are not caught and fail the test.
std::string ReadError(const std::string& text) {
    test::TempDir dir;
    Write(dir.Path() / "zh.json", text);
    try {
        TextTable::ReadFile(dir.Path() / "zh.json");
    } catch (const DataError& e) {
        std::string message = e.what();
        // Cuts at the first colon and space, so later ones stay: key "a": expected a text comes
        // through whole.
        return message.substr(message.find(": ") + 2);  // without the temporary folder's name
    }
    return "";
}

TEST(TextTable, ReadingNamesEveryFault) {
    struct Case { std::string text, error; };
    const std::vector<Case> cases = {
        {R"({"a": "一", "b": "二"})", ""},
        // A JSON library keeps one of two equal keys; the table must not lose a text that way.
        {R"({"a": "一", "b": "二", "a": "三"})", R"(key "a" is given twice)"},
        {R"({"a": 1})", R"(key "a": expected a text)"},
        {R"({"a": {"b": "二"}})", "expected one object of key: text pairs"},
        {R"(["a"])", "expected one object of key: text pairs"},
        {R"({"": "一"})", "an empty key"},
        {R"({"a": "一",})", "not valid JSON"},
    };
    for (const Case& c : cases) {
        std::string error = ReadError(c.text);
        // An empty expectation is compared in full, since as a prefix it would match any error.
        // The others need only match the beginning, which lets further detail follow, as after
        // "not valid JSON".
        if (c.error.empty()) EXPECT_EQ(error, "") << c.text;
        else EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text << "\n" << error;
    }
}

class TextTableLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // onlyZh is absent from the English file, so that looking it up there has to fall back.
        Write(dir.Path() / "zh.json", R"({"greet": "你好", "score": "{0}分", "both": "{0}:{1:02}", "onlyZh": "只有中文"})");
        Write(dir.Path() / "en.json", R"({"greet": "Hello", "score": "{0} points", "both": "{0}:{1:02}"})");
    }
    void TearDown() override { TextTable::Shared().Load(test::AssetsDir() / "text"); }
    test::TempDir dir;
};

TEST_F(TextTableLookup, ALanguageFallsBackToTheDefaultThenToTheKey) {
    TextTable& table = TextTable::Shared();
    table.Load(dir.Path(), "en");
    EXPECT_EQ(table.Language(), "en");
    EXPECT_EQ(Text("greet"), "Hello");
    EXPECT_EQ(Text("onlyZh"), "只有中文");
    // Capture starts after the onlyZh lookup, so the single line expected below comes from the two
    // lookups of the unknown key.
    Log::StartCapture();
    EXPECT_EQ(Text("no.such.key"), "no.such.key");
    EXPECT_EQ(Text("no.such.key"), "no.such.key");
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u) << "a missing key is logged once";
    EXPECT_NE(lines[0].find("no.such.key"), std::string::npos);
    EXPECT_FALSE(table.Has("no.such.key"));
}

TEST_F(TextTableLookup, PlaceholdersAreFilledAndABadTextIsShownUnfilled) {
    TextTable::Shared().Load(dir.Path());
    EXPECT_EQ(TextFormat("score", 12), "12分");
    // The 02 in {1:02} pads to two digits, so 5 becomes 05.
    EXPECT_EQ(TextFormat("both", 2, 5), "2:05");
    // The second placeholder is never closed. The first could be filled, yet the whole text must
    // come back as written, with one line logged.
    Write(dir.Path() / "zh.json", R"({"broken": "{0} and {1"})");
    TextTable::Shared().Load(dir.Path());
    Log::StartCapture();
    EXPECT_EQ(TextFormat("broken", 1, 2), "{0} and {1");
    EXPECT_EQ(Log::StopCapture().size(), 1u);
}

TEST_F(TextTableLookup, AFaultyTableLeavesTheOneInUseAndAMissingOneIsLogged) {
    TextTable& table = TextTable::Shared();
    table.Load(dir.Path());
    Write(dir.Path() / "zh.json", R"({"greet": "一", "greet": "二"})");
    // The repeated key makes Load throw before the table is replaced, so greet still has its
    // earlier text.
    EXPECT_THROW(table.Load(dir.Path()), DataError);
    EXPECT_EQ(Text("greet"), "你好");
    Log::StartCapture();
    // A missing folder does not throw: it logs one line and leaves no texts, so greet reads as its
    // own key.
    table.Load(dir.Path() / "nowhere");
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("missing"), std::string::npos);
    EXPECT_EQ(Text("greet"), "greet");
}

TEST_F(TextTableLookup, ARecordTextIsItsOwnUnlessTheLanguageTranslatesItsPlace) {
    auto record = nlohmann::json::parse(R"({"data": {"items": [{"text": "第一句"}, {"text": "第二句"}]}})");
    auto items = JsonReader(record, "assets/config/StoryData.json").Object("data").Array("items");
    // The key is the file's name without its folders, then # and the path inside the record, with
    // the index counted from 0.
    EXPECT_EQ(items[1].TextKeyOf("text"), "StoryData.json#data.items[1].text");
    Write(dir.Path() / "en.json", R"({"greet": "Hello", "StoryData.json#data.items[1].text": "The second line"})");
    // English comes last, so it is still loaded for the check after the loop. items[0] has no
    // entry in either file and keeps its own text.
    for (const char* language : {"zh", "en"}) {
        TextTable::Shared().Load(dir.Path(), language);
        EXPECT_EQ(items[0].Text("text"), "第一句") << language;
    }
    EXPECT_EQ(items[1].Text("text"), "The second line");
    TextTable::Shared().Load(dir.Path(), "zh");
    EXPECT_EQ(items[1].Text("text"), "第二句");
}

}  // namespace
}  // namespace fm
