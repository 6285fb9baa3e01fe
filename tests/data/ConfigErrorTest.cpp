// A broken record file stops the program before any game runs, with one line naming file and field.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>

#include "TestSupport.h"
#include "engine/SqlitePrefsStore.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

// Copies the real assets and applies one change to one record file.
fs::path AssetsWith(const test::TempDir& dir, const std::string& record, const std::function<void(nlohmann::json&)>& change) {
    // The copy lies inside the caller's temporary folder, so the returned path is good only as
    // long as that TempDir lives.
    fs::path assets = dir.Path() / "assets";
    // The whole tree is copied because the real binary will run on it. With everything else
    // intact, the changed record is the only cause for it to stop.
    fs::copy(test::AssetsDir(), assets, fs::copy_options::recursive);
    fs::path file = assets / "config" / record;
    std::ifstream in(file);
    nlohmann::json json = nlohmann::json::parse(in);
    // The same file is written again below, so the reading stream is closed first.
    in.close();
    // The change gets the whole document, not just "data", so a case can also alter the record's
    // "type".
    change(json);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the game is started on it.
    std::ofstream(file) << json.dump(2);
    return assets;
}

// One fault in one record. The change is made to the parsed JSON, so the file stays well formed
// and only its content is wrong. The message is a piece of the expected output and may leave out
// the file's path.
struct Case {
    const char* what;
    const char* record;
    std::function<void(nlohmann::json&)> change;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's description in a
// failure, where it would otherwise dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ConfigErrors : public ::testing::TestWithParam<Case> {};

// Starts the real program on the broken copy, with its data folder inside the same temporary
// folder so that the tester's own saves are not touched.
TEST_P(ConfigErrors, ExitWithStatus3AndNameTheField) {
    test::TempDir dir;
    fs::path assets = AssetsWith(dir, GetParam().record, GetParam().change);
    // The paths are put in single quotes because the arguments go through a shell, which would
    // split a path at a space.
    auto result = test::RunGame("--headless --frames 30 --assets '" + assets.string() + "' --data-dir '" +
                                (dir.Path() / "data").string() + "'");
    EXPECT_EQ(result.status, 3) << result.output;
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
    // Finding the right message is not enough: the records must be checked before the first start
    // step, so this step's log line must be absent.
    EXPECT_EQ(result.output.find("start: GameData.Load"), std::string::npos) << "no start step may run";
}

// The cases go from a field's type and presence to its range, then to rules between fields and
// between files. Each changes one thing in records that are otherwise valid. Some rest on the
// values shipped in the assets: setting lastLifeTime1 to 2.0 breaks the order only while
// lastLifeTime2 is at least 2.0, and wave 99 is unknown only while the wave record has no such
// wave. Erasing one entry of idCounts leaves it one shorter than ids, which breaks the rule of one
// count per id.
INSTANTIATE_TEST_SUITE_P(
    Records, ConfigErrors,
    ::testing::Values(
        Case{"wrong type", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["maxLevel"] = "4"; },
             R"(assets/config/GameConfigData.json: field "maxLevel": expected an integer)"},
        Case{"missing field", "GameConfigData.json", [](nlohmann::json& j) { j["data"].erase("doubleClickTime"); },
             R"(assets/config/GameConfigData.json: field "doubleClickTime": missing)"},
        Case{"nested field", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["maxScreenDuckCountByLevels"][0]["count"] = 1.5; },
             R"(field "maxScreenDuckCountByLevels[0].count": expected an integer)"},
        Case{"unknown type", "GameConfigData.json", [](nlohmann::json& j) { j["type"] = "GameConfigDatum"; },
             R"(field "type": unknown record type "GameConfigDatum")"},
        Case{"maxLevel below 2", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["maxLevel"] = 1; }, R"(field "maxLevel": must be at least 2)"},
        Case{"maxLevel beyond any level", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["maxLevel"] = 2147483647; },
             R"(field "maxLevel": must be at most 16)"},
        Case{"duck cap count beyond any count", "GameConfigData.json",
             [](nlohmann::json& j) { j["data"]["maxScreenDuckCountByLevels"][0]["count"] = 2147483647; },
             R"(field "maxScreenDuckCountByLevels[0].count": must lie in 0..10000)"},
        Case{"default speed not 1", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["TimeScaleDefault"] = 0.9; },
             R"(field "TimeScaleDefault": must be 1)"},
        Case{"slow motion not slow", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["TimeScaleSlow"] = 1.0; },
             R"(field "TimeScaleSlow": must lie between 0 and 1)"},
        Case{"danger times out of order", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["lastLifeTime1"] = 2.0; },
             R"(field "lastLifeTime1": must be above lastLifeTime2)"},
        Case{"no danger maximum", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["maxDangerLevel2Count"] = 0; },
             R"(field "maxDangerLevel2Count": must be above 0)"},
        Case{"start wave beyond the waves", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["initWaveIndex"] = 99; },
             R"(field "initWaveIndex": 99 is not a wave of assets/config/WaveData.json)"},
        Case{"wave counts not matching ids", "WaveData.json", [](nlohmann::json& j) { j["data"]["waveItemDatas"][1]["idCounts"].erase(0); },
             R"(assets/config/WaveData.json: field "waveItemDatas[1].idCounts": needs one count per id)"},
        Case{"no auto waves", "WaveData.json", [](nlohmann::json& j) { j["data"]["autoWaveItemDatas"] = nlohmann::json::array(); },
             R"(assets/config/WaveData.json: field "autoWaveItemDatas": must hold at least one wave)"},
        Case{"wave names an unknown body", "WaveData.json", [](nlohmann::json& j) { j["data"]["waveItemDatas"][0]["ids"][1] = "Duck_9-9"; },
             R"(assets/config/WaveData.json: field "waveItemDatas[0].ids": entry 1 names no body the pond can make: "Duck_9-9")"},
        Case{"leisure wave names an unknown body", "LeisureWaveData.json", [](nlohmann::json& j) { j["data"]["autoWaveItemDatas"][0]["ids"][0] = "Bombe"; },
             R"(assets/config/LeisureWaveData.json: field "autoWaveItemDatas[0].ids": entry 0 names no body)"},
        Case{"too few level colours", "GameConfigData.json", [](nlohmann::json& j) { j["data"]["duckLevelColors"].erase(0); },
             R"(field "duckLevelColors": needs one colour per level 1..4)"},
        Case{"story with an unknown duck", "StoryData.json", [](nlohmann::json& j) { j["data"]["storyChapters"][3]["duckId"] = "Duck_9-9"; },
             R"(assets/config/StoryData.json: field "storyChapters[3].duckId": "Duck_9-9" is not a duck of assets/config/GameConfigData.json)"},
        Case{"story with an empty line", "StoryData.json", [](nlohmann::json& j) { j["data"]["storyChapters"][2]["chapterItems"][4]["text"] = ""; },
             R"(assets/config/StoryData.json: field "storyChapters[2].chapterItems[4].text": must not be empty)"},
        Case{"story with a negative unlock score", "StoryData.json", [](nlohmann::json& j) { j["data"]["storyChapters"][5]["unLockScore"] = -10; },
             R"(assets/config/StoryData.json: field "storyChapters[5].unLockScore": must not be negative)"}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here, so "maxLevel below 2"
        // becomes maxLevel_below_2. The names must stay unique after this step, or the suite is
        // refused. The cast is needed because isalnum is undefined for negative char values.
        std::string name = info.param.what;
        for (auto& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Faults the text of a file can carry that a record value cannot: numbers beyond a double, nesting
// that would exhaust the stack, a missing or mislabelled record, broken layouts and templates. Each
// stops the game with status 3 and one error line naming the file and, where there is one, the field.
struct FileCase {
    // Also becomes the test's name, so two cases may not differ in punctuation alone.
    const char* what;
    const char* file;  // under assets/
    // Edits the raw text, which may leave it invalid as JSON. Leaving it empty means that the file
    // is to be deleted.
    std::function<void(std::string&)> change;
    const char* args;  // beyond --headless and the folders
    // A piece of the expected output, not the whole line.
    const char* message;
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.what; }

// Changes the first occurrence only, so a case with several matches in its file hits the topmost
// one. The assertion reports a search text that the asset no longer contains. It leaves only this
// function, with the text unchanged, and the calling test goes on already marked as failed.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// Children nested `levels` deep under a layout's root.
std::string NestedLayout(int levels) {
    // Each level opens an object and an array, so the JSON nests twice as deep as the widgets. 70
    // levels make 142 open brackets with the root's two, which stays under the limit of 200 for
    // JSON and so reaches the limit of 64 for layouts. 15000 levels already fail at the first
    // limit. With 0 levels the root just has an empty list.
    std::string text = R"({"type": "Canvas", "children": [)";
    for (int i = 0; i < levels; ++i) text += R"({"type": "Panel", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
}

// Separate from ConfigErrors because its parameter type differs: these cases edit text and choose
// their own run arguments.
class BadFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(BadFiles, ExitWithStatus3AndOneLineNamingTheFile) {
    test::TempDir dir;
    fs::path assets = dir.Path() / "assets";
    fs::copy(test::AssetsDir(), assets, fs::copy_options::recursive);
    fs::path file = assets / GetParam().file;
    std::string text;
    // A path that does not exist leaves the text empty, and the change then starts from nothing.
    if (fs::exists(file)) {
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    GetParam().change(text);
    // An empty text stands for a missing file, which the game reports differently from a file with
    // bad content.
    if (text.empty()) fs::remove(file);
    else std::ofstream(file, std::ios::trunc) << text;
    {
        // The tutorial done, so an endless game sends its wave ducks and rings at once.
        fs::create_directories(dir.Path() / "data");
        auto prefs = SqlitePrefsStore::Open((dir.Path() / "data/prefs.sqlite3").string());
        ASSERT_TRUE(prefs);
        // The store goes out of scope at the end of this block, before the game is started on the
        // same data folder.
        prefs->SetInt("isGuide", 1);
    }
    auto result = test::RunGame(std::string("--headless ") + GetParam().args + " --assets '" + assets.string() + "' --data-dir '" +
                                (dir.Path() / "data").string() + "'");
    EXPECT_EQ(result.status, 3) << result.output;
    // Only the first 2000 characters are shown on failure, since a run of many frames can print a
    // lot.
    EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output.substr(0, 2000);
    size_t errors = 0;
    // Counts the marks by searching on from just after each hit. Exactly one is allowed, so a
    // fault that is reported twice or sets off further errors fails the test even when the
    // expected message is there.
    for (size_t at = result.output.find("[error]"); at != std::string::npos; at = result.output.find("[error]", at + 1)) ++errors;
    EXPECT_EQ(errors, 1u) << result.output.substr(0, 2000);
}

// The ring and duck template cases play 1200 frames of an endless game, so that bodies are made
// from the templates; the others need only 30. A number like 1e400 has to be written as text,
// since a double ends near 1.8e308. The wave count case adds an entry to both idCounts and ids:
// with only one of them longer, the rule of one count per id would be broken as well. The
// duplicate layout case relies on the scene already listing "GameUi".
INSTANTIATE_TEST_SUITE_P(
    Files, BadFiles,
    ::testing::Values(
        FileCase{"record number beyond a double", "config/GameConfigData.json",
                 [](std::string& t) { Replace(t, R"("maxLevel": 4)", R"("maxLevel": 1e400)"); }, "--frames 30",
                 R"(assets/config/GameConfigData.json: field "data.maxLevel": number out of range (1e400))"},
        FileCase{"record nested 52000 deep", "config/GameConfigData.json",
                 [](std::string& t) { Replace(t, R"("maxLevel": 4)", R"("maxLevel": )" + std::string(52000, '[') + std::string(52000, ']')); },
                 "--frames 30", "assets/config/GameConfigData.json: nested deeper than 200 levels"},
        FileCase{"wave count beyond any wave", "config/WaveData.json",
                 [](std::string& t) { Replace(t, R"("idCounts": [)", R"("idCounts": [2147483647, )"); Replace(t, R"("ids": [)", R"("ids": ["Duck_1-1", )"); },
                 "--frames 30", R"(assets/config/WaveData.json: field "waveItemDatas[0].idCounts[0]": must lie in 0..10000)"},
        FileCase{"wave record missing", "config/WaveData.json", [](std::string& t) { t.clear(); }, "--frames 30",
                 R"(assets/config: no record of type "WaveData" carries the label "config")"},
        FileCase{"wave record mislabelled", "config/WaveData.json", [](std::string& t) { Replace(t, R"("config")", R"("confg")"); },
                 "--frames 30", R"(assets/config: no record of type "WaveData" carries the label "config")"},
        FileCase{"home layout number beyond a double", "menus/HomeMenu.json", [](std::string& t) { Replace(t, R"("size": [)", R"("size": [1e400, )"); },
                 "--frames 30", R"(menus/HomeMenu.json: field "size[0]": number out of range (1e400))"},
        FileCase{"loading layout cut short", "menus/LoadingMenu.json", [](std::string& t) { t.resize(t.size() / 2); }, "--frames 30",
                 "menus/LoadingMenu.json: malformed JSON at byte"},
        FileCase{"layout children 15000 deep", "menus/HomeMenu.json", [](std::string& t) { t = NestedLayout(15000); }, "--frames 30",
                 "menus/HomeMenu.json: nested deeper than 200 levels"},
        FileCase{"layout children 70 deep", "menus/HomeMenu.json", [](std::string& t) { t = NestedLayout(70); }, "--frames 30",
                 "nested deeper than 64 levels"},
        FileCase{"ring template level beyond any level", "templates/Ring_1.json",
                 [](std::string& t) { Replace(t, R"("level": 1)", R"("level": 2147483647)"); }, "--endless --frames 1200",
                 R"(assets/templates/Ring_1.json: field "behaviours[3].fields.level": must lie in 0..16)"},
        FileCase{"privacy notice without its agree button", "menus/PrivacyMenu.json",
                 [](std::string& t) { Replace(t, R"("AgreeBtn")", R"("AgreeButton")"); }, "--frames 30",
                 R"(menus/PrivacyMenu.json: menu "PrivacyMenu" needs a widget "AgreeBtn": its layout has none)"},
        FileCase{"scene with no layouts", "menus/UiScene.json", [](std::string& t) { t = R"({"layouts": []})"; }, "--frames 30",
                 R"(menus/UiScene.json: field "layouts": empty: the game would have no menus)"},
        FileCase{"scene without its list", "menus/UiScene.json", [](std::string& t) { t = R"({"layout": ["HomeMenu"]})"; },
                 "--frames 30", R"(menus/UiScene.json: field "layouts": missing)"},
        FileCase{"scene naming a layout twice", "menus/UiScene.json",
                 [](std::string& t) { Replace(t, R"("HomeMenu",)", R"("HomeMenu", "GameUi",)"); }, "--frames 30",
                 R"(menus/UiScene.json: field "layouts": "GameUi" is listed twice)"},
        FileCase{"scene of 100000 layouts", "menus/UiScene.json",
                 [](std::string& t) {
                     // All entries carry the same name, so the list breaks the rule against
                     // duplicates too. The expected message shows that the size limit is the one
                     // reported.
                     t = R"({"layouts": [)";
                     // A comma goes before each entry but the first, which keeps the list valid
                     // JSON.
                     for (int i = 0; i < 100000; ++i) t += std::string(i ? "," : "") + "\"HomeMenu\"";
                     t += "]}";
                 },
                 "--frames 30", R"(menus/UiScene.json: field "layouts": more than 256 layouts)"},
        FileCase{"scene missing", "menus/UiScene.json", [](std::string& t) { t.clear(); }, "--frames 30",
                 R"("Assets/Menus/UiScene.json" not found: the game has no menus)"},
        FileCase{"ring collider beyond the pond", "templates/Ring_1.json",
                 [](std::string& t) { Replace(t, R"("radius": 0.5)", R"("radius": 1e20)"); }, "--endless --frames 1200",
                 R"(fields.radius": must lie in 0..100)"},
        FileCase{"duck template number beyond a double", "templates/Duck_1-1.json",
                 [](std::string& t) { Replace(t, R"("position": [)", R"("position": [1e400, )"); }, "--endless --frames 1200",
                 "assets/templates/Duck_1-1.json: field"}),
    [](const auto& info) {
        // The same renaming as for the record cases: "scene of 100000 layouts" becomes
        // scene_of_100000_layouts.
        std::string name = info.param.what;
        for (auto& c : name) if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Three faults in one folder, each broader than the one before: a broken file, no config folder,
// no assets at all. The order matters, because each step builds on the damaged copy of the last
// and its fault must be the one reported.
TEST(ConfigFiles, MalformedOrMissingFilesAndFolders) {
    test::TempDir dir;
    fs::path assets = dir.Path() / "assets";
    fs::copy(test::AssetsDir(), assets, fs::copy_options::recursive);
    std::string data = " --data-dir '" + (dir.Path() / "data").string() + "'";

    // Opening the file this way discards the old content. The new text stops inside "data", so its
    // braces are never closed.
    std::ofstream(assets / "config/GameConfigData.json") << R"({"type": "GameConfigData", "labels": ["config"], "data": {)";
    auto malformed = test::RunGame("--headless --frames 30 --assets '" + assets.string() + "'" + data);
    EXPECT_EQ(malformed.status, 3);
    EXPECT_NE(malformed.output.find("assets/config/GameConfigData.json: malformed JSON"), std::string::npos) << malformed.output;

    // Takes the malformed record away with the folder, so the earlier message cannot appear again.
    fs::remove_all(assets / "config");
    auto noConfig = test::RunGame("--headless --frames 30 --assets '" + assets.string() + "'" + data);
    EXPECT_EQ(noConfig.status, 3);
    EXPECT_NE(noConfig.output.find("assets/config: folder missing"), std::string::npos) << noConfig.output;

    // This path is never created, so the game is pointed at a folder that does not exist while the
    // damaged copy plays no part.
    auto noAssets = test::RunGame("--headless --frames 30 --assets '" + (dir.Path() / "nowhere").string() + "'" + data);
    EXPECT_EQ(noAssets.status, 3);
    EXPECT_NE(noAssets.output.find("nowhere: assets folder missing"), std::string::npos) << noAssets.output;
}

}  // namespace
}  // namespace fm
