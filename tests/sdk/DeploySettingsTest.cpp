/*
 * Checks how deployment settings are put together from a JSON file and the environment, and how
 * faults in them are told. A typical test writes deploy.json into a temporary folder, loads it
 * with a map standing in for the environment, then compares both the resulting settings and the
 * list of problems. What reaches the log is checked by capturing a report, or by running the game
 * as a separate process on the same folder and searching its output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "TestSupport.h"
#include "engine/Log.h"
#include "sdk/DeploySettings.h"

namespace fm {
namespace {

// Both are searched for verbatim in the captured log, so they must be texts that no ordinary log
// line contains.
const char* kToken = "T0k3nT0k3nT0k3nT0k3nT0k3nT0k3nT0k3nT0k3n";
const char* kMediaKey = "MediaKeyMediaKeyMediaKeyMediaKeyMediaKeyMediaKeyMediaKeyMediaKey";

// GoogleTest builds a new fixture for every test, so each one starts with an empty environment map
// and its own folder.
struct DeploySettingsTest : ::testing::Test {
    test::TempDir data;
    std::map<std::string, std::string> env;

    // The lookup reads the map when it is called and holds a pointer to the fixture, so it must
    // not outlive the test. A missing name gives nullopt while a name set to an empty text gives
    // that text, which lets a test tell the two apart.
    DeploySettings::Environment Env() {
        return [this](const char* name) -> std::optional<std::string> {
            auto it = env.find(name);
            if (it == env.end()) return std::nullopt;
            return it->second;
        };
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // load follows. Writing again replaces the earlier file, which the looping tests rely on.
    void Write(const std::string& text) { std::ofstream(data.Path() / "deploy.json") << text; }
    std::string LoggedReport(const DeploySettings::Loaded& loaded) {
        Log::StartCapture();
        loaded.Report();
        std::string all;
        for (auto& line : Log::StopCapture()) all += line + "\n";
        return all;
    }
};

TEST_F(DeploySettingsTest, NoFileAndNoEnvironmentIsTheOfflineDefault) {
    // The first folder is the configuration folder, left empty here, and the second is the data
    // folder.
    auto loaded = DeploySettings::Load({{}, data.Path()}, Env());
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_EQ(loaded.settings.serverUrl, "");
    EXPECT_TRUE(loaded.settings.clientToken.Empty());
    EXPECT_EQ(loaded.settings.mediaId, 0);
}

// The configuration folder's deploy.json is the one read; an older install's copy in the data folder is
// read only where the configuration folder has none.
TEST_F(DeploySettingsTest, TheConfigurationFolderComesBeforeTheDataFolder) {
    test::TempDir config;
    Write(R"({"serverUrl": "https://old.example/"})");
    auto dataOnly = DeploySettings::Load({config.Path(), data.Path()}, Env());
    EXPECT_EQ(dataOnly.settings.serverUrl, "https://old.example/");
    EXPECT_EQ(dataOnly.file, data.Path() / "deploy.json");

    // The data folder keeps its copy, so the second load shows precedence and not just which file
    // exists.
    std::ofstream(config.Path() / "deploy.json") << R"({"serverUrl": "https://new.example/"})";
    auto both = DeploySettings::Load({config.Path(), data.Path()}, Env());
    EXPECT_EQ(both.settings.serverUrl, "https://new.example/");
    EXPECT_EQ(both.file, config.Path() / "deploy.json");
    EXPECT_NE(LoggedReport(both).find("deploy settings from " + (config.Path() / "deploy.json").string()), std::string::npos);
}

TEST_F(DeploySettingsTest, TheFileIsReadAndTheEnvironmentWins) {
    Write(std::string(R"({"serverUrl": "https://game.example/api", "appId": "fm", "clientId": "cid", "clientToken": ")") + kToken +
          R"(", "mediaId": 5001, "mediaKey": "from-file", "channel": "desk", "storePageUrl": "https://store.example/fm", "adSpaces": {"REVIVE_REWARD_ID": 9001}})");
    env["FLOATMERE_MEDIA_KEY"] = kMediaKey;
    env["FLOATMERE_SERVER_URL"] = "";  // set but empty: not an override
    // Environment values arrive as text: "77" has to become the number 77 and replace the file's
    // 5001.
    env["FLOATMERE_MEDIA_ID"] = "77";
    auto loaded = DeploySettings::Load({{}, data.Path()}, Env());
    const DeploySettings& s = loaded.settings;
    // The address in the file ends in "api"; loading adds the closing slash.
    EXPECT_EQ(s.serverUrl, "https://game.example/api/");
    EXPECT_EQ(s.appId, "fm");
    EXPECT_EQ(s.clientToken.Reveal(), kToken);
    EXPECT_EQ(s.mediaKey.Reveal(), kMediaKey);
    EXPECT_EQ(s.mediaId, 77);
    EXPECT_EQ(s.storePageUrl, "https://store.example/fm");
    EXPECT_EQ(s.adSpaces.at("REVIVE_REWARD_ID"), 9001);

    // The report may say that a token is set but must not show it. Formatting the key gives a
    // placeholder too, so reading the value takes an explicit Reveal().
    std::string log = LoggedReport(loaded);
    EXPECT_NE(log.find("client token set"), std::string::npos) << log;
    EXPECT_EQ(log.find(kToken), std::string::npos) << log;
    EXPECT_EQ(log.find(kMediaKey), std::string::npos) << log;
    EXPECT_EQ(fmt::format("{}", s.mediaKey), "<hidden>");
}

TEST_F(DeploySettingsTest, AMalformedFileIsReportedClearlyAndChangesNothing) {
    // appId is complete before the broken part, so a reader that kept what it had parsed so far
    // would be caught below. The token sits right where parsing fails, the text an error message
    // would be likeliest to quote.
    std::string text = std::string("{\n  \"appId\": \"fm\",\n  \"clientToken\": \"") + kToken + "\n}";  // unterminated
    Write(text);
    auto loaded = DeploySettings::Load({{}, data.Path()}, Env());
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_NE(loaded.problems[0].find("deploy.json: not valid JSON near line"), std::string::npos) << loaded.problems[0];
    EXPECT_EQ(loaded.settings.appId, "") << "a broken file gives the defaults, not half of it";
    std::string log = LoggedReport(loaded);
    EXPECT_EQ(log.find(kToken), std::string::npos) << log;
    std::ifstream in(data.Path() / "deploy.json");
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), text) << "the file is left as it was";
}

TEST_F(DeploySettingsTest, ANumberNoDoubleHoldsIsReportedAndTheDefaultsKept) {
    // These are well-formed JSON numbers beyond a double's range of about 1.8e308. The whole file
    // is dropped for them, even the valid appId in front.
    for (const char* number : {"1e400", "-1e400", "123456789012345678901234567890e999"}) {
        Write(std::string(R"({"appId": "fm", "mediaId": )") + number + "}");
        auto loaded = DeploySettings::Load({{}, data.Path()}, Env());
        ASSERT_EQ(loaded.problems.size(), 1u) << number;
        EXPECT_EQ(loaded.problems[0], "deploy.json: holds a number out of range; every deployment setting keeps its default");
        EXPECT_EQ(loaded.settings.appId, "");
    }
    // And the game starts on the defaults with that line in its log.
    test::ProcessResult result =
        test::RunGame("--headless --frames 5 --log-stdout --data-dir '" + data.Path().string() + "'");
    // The folder still holds the last file of the loop, so the started game meets the same fault
    // and must still exit with 0.
    EXPECT_EQ(result.status, 0) << result.output;
    EXPECT_NE(result.output.find("deploy.json: holds a number out of range"), std::string::npos) << result.output;
}

// Thousands of bad or unknown entries tell what is wrong in a few lines, not one line each.
TEST_F(DeploySettingsTest, ManyProblemsAndUnknownAdSpacesAreGroupedInTheLog) {
    // One known space, 20000 unknown ones with valid numbers, and 500 with a text for a number.
    // The unknown ones share one line; of the 500, 20 are listed singly and the other 480 are only
    // counted.
    std::string file = R"({"appId": "fm", "adSpaces": {"RING_REWARD_ID": 7)";
    for (int i = 0; i < 20000; ++i) file += ",\"SPACE_" + std::to_string(i) + "\": " + std::to_string(i);
    for (int i = 0; i < 500; ++i) file += ",\"BAD_" + std::to_string(i) + "\": \"x\"";
    Write(file + "}, \"mediaId\": 5001}");
    test::ProcessResult run = test::RunGame("--headless --frames 5 --log-stdout --data-dir '" + data.Path().string() + "'");
    EXPECT_EQ(run.status, 0) << run.output.substr(0, 2000);
    size_t lines = std::count(run.output.begin(), run.output.end(), '\n');
    // The limit covers the game's entire output, its ordinary lines included.
    EXPECT_LT(lines, 200u) << run.output.substr(0, 4000);
    EXPECT_NE(run.output.find("deploy.json: adSpaces: 20000 unknown ad spaces are ignored: \"SPACE_0\", \"SPACE_1\""),
              std::string::npos)
        << run.output.substr(0, 4000);
    EXPECT_NE(run.output.find("deploy.json: 480 more problems of the same file are not listed"), std::string::npos)
        << run.output.substr(0, 4000);
}

TEST_F(DeploySettingsTest, WrongFieldsKeepTheirDefaultsAndTheRestIsRead) {
    struct Case {
        const char* file;
        const char* problem;
    } cases[] = {
        {R"({"mediaId": "5001", "appId": "fm"})", "deploy.json: field \"mediaId\": expected an integer; the default is kept"},
        {R"({"clientToken": 40, "appId": "fm"})", "deploy.json: field \"clientToken\": expected a text; the default is kept"},
        {R"({"serverUrl": "ftp://game.example/", "appId": "fm"})",
         "deploy.json: field \"serverUrl\": expected an http:// or https:// address; the default is kept"},
        {R"({"serverURL": "https://game.example/", "appId": "fm"})", "deploy.json: unknown field \"serverURL\" ignored"},
        {R"({"adSpaces": {"RING_REWARD_ID": "x"}, "appId": "fm"})",
         "deploy.json adSpaces: field \"RING_REWARD_ID\": expected an integer; the default is kept"},
        {R"(["appId"])", "deploy.json: expected an object of settings; every deployment setting keeps its default"},
    };
    // In the object cases appId follows the faulty field, so reading it shows that loading went on
    // past the fault. The array case has no fields to read and is left out of that check.
    for (const Case& c : cases) {
        Write(c.file);
        auto loaded = DeploySettings::Load({{}, data.Path()}, Env());
        ASSERT_EQ(loaded.problems.size(), 1u) << c.file;
        EXPECT_EQ(loaded.problems[0], c.problem);
        EXPECT_EQ(loaded.settings.serverUrl, "");
        if (std::string(c.file)[0] == '{') {
            EXPECT_EQ(loaded.settings.appId, "fm") << c.file;
        }
    }
}

TEST_F(DeploySettingsTest, TheCommandLineServerIsCheckedLikeTheFile) {
    DeploySettings s;
    std::vector<std::string> problems;
    EXPECT_TRUE(s.OverrideServerUrl("http://127.0.0.1:8080", problems));
    EXPECT_EQ(s.serverUrl, "http://127.0.0.1:8080/");
    // Without a scheme the address is refused: the call returns false, adds one problem and leaves
    // the earlier address in place. The accepted call added none, hence the total of one.
    EXPECT_FALSE(s.OverrideServerUrl("127.0.0.1:8080", problems));
    EXPECT_EQ(s.serverUrl, "http://127.0.0.1:8080/");
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(DeploySettingsTest, AFileOthersCanReadThatHoldsSecretsIsPointedOut) {
    Write(std::string(R"({"clientToken": ")") + kToken + "\"}");
    // This sets the exact mode, replacing whatever the process's umask gave the new file, so the
    // outcome does not depend on the machine.
    std::filesystem::permissions(data.Path() / "deploy.json", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                                                  std::filesystem::perms::others_read);
    auto loaded = DeploySettings::Load({{}, data.Path()}, Env());
    ASSERT_EQ(loaded.problems.size(), 1u);
    EXPECT_NE(loaded.problems[0].find("chmod 600"), std::string::npos);
    EXPECT_EQ(loaded.settings.clientToken.Reveal(), kToken) << "pointed out, still used";
}

}  // namespace
}  // namespace fm
