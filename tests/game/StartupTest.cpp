// The real binary: command line, the start sequence and its order.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/PlayerPrefsStore.h"
#include "ui/GameLanguage.h"

namespace fm {
namespace {

TEST(Startup, RunsTheStartStepsInOrderThenTheFrames) {
    test::TempDir dir;
    auto result = test::RunGame("--headless --frames 120 --seed 5 --log-stdout --data-dir '" + dir.Path().string() + "'");
    ASSERT_EQ(result.status, 0) << result.output;
    std::vector<std::string> steps = {"start: GameData.Load", "start: UiMgr.Init", "start: OnlineControl.Init",
                                      "start: GameControl.Init", "stopped after 120 frames"};
    size_t at = 0;
    for (const auto& step : steps) {
        size_t found = result.output.find(step, at);
        ASSERT_NE(found, std::string::npos) << step << " missing or out of order in:\n" << result.output;
        at = found;
    }
    // The log file in the data folder holds the same lines, and the store exists there.
    std::ifstream log(dir.Path() / "floatmere.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("start: GameControl.Init"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "prefs.sqlite3"));
}

// Every bad flag or value stops with status 2 and says in a line or two what is wrong: the value given
// and what the flag takes, never a range of 309 digits or a wrapped-around number.
TEST(Startup, BadCommandLinesSayWhatIsWrongAndExit2) {
    struct Case {
        const char* args;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"--frobnicate", "--frobnicate"},
        {"extra", "extra"},
        {"--frames", "--frames"},
        {"--frames abc", "whole number"},
        {"--frames -4", "\"-4\""},
        {"--frames 0", "at least 1"},
        {"--frames 1.5", "whole number"},
        {"--seed x", "whole number"},
        {"--seed -1", "\"-1\""},
        {"--seed 99999999999999999999999", "whole number"},
        {"--level 0", "from 1 to"},
        {"--first-level -2", "from 1 to"},
        {"--game-speed 9", "from 0.25 to 8"},
        {"--game-speed nan", "from 0.25 to 8"},
        {"--demo lake", "pond"},
        {"--language fr", "zh"},
        {"--server ftp://x", "http:// or https://"},
        {"--server localhost:8080", "http:// or https://"},
        {"--agree-privacy", "--autoplay"},
        {"--endless --leisure", "together"},
    };
    for (const Case& c : cases) {
        auto result = test::RunGame(std::string("--headless --frames 5 ") + c.args);
        EXPECT_EQ(result.status, 2) << c.args << "\n" << result.output;
        EXPECT_NE(result.output.find(c.says), std::string::npos) << c.args << "\n" << result.output;
        EXPECT_LE(std::count(result.output.begin(), result.output.end(), '\n'), 2) << c.args << "\n" << result.output;
        EXPECT_EQ(result.output.find("0000000000"), std::string::npos) << c.args << "\n" << result.output;
        EXPECT_EQ(result.output.find("18446744073709551615"), std::string::npos) << c.args << "\n" << result.output;
    }
    // The whole list is there when asked for.
    auto help = test::RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
}

// The texts' language at start: --language, else the choice kept by the settings, else the locale's
// when the game has it, else Chinese.
TEST(Startup, TheTextsLanguageComesFromTheFlagTheSettingsOrTheLocale) {
    struct Case {
        const char* env;
        const char* kept;  // the settings' choice in the preferences store, or none
        const char* flags;
        const char* language;
    };
    const std::vector<Case> cases = {
        {"LC_ALL=C.UTF-8", nullptr, "", "zh"},
        {"LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", nullptr, "", "en"},
        {"LC_ALL= LC_MESSAGES=en_GB.UTF-8 LANG=zh_CN.UTF-8", nullptr, "", "en"},
        {"LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8", nullptr, "", "zh"},
        {"LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8", "zh", "", "zh"},
        {"LC_ALL=C.UTF-8", "en", "", "en"},
        {"LC_ALL=C.UTF-8", "en", "--language zh", "zh"},
        {"LC_ALL=C.UTF-8", nullptr, "--language en", "en"},
    };
    for (const Case& c : cases) {
        test::TempDir dir;
        if (c.kept) OpenPlayerPrefsStore(dir.Path())->SetString(GameLanguage::kPrefKey, c.kept);
        auto result = test::RunCommand(std::string("env ") + c.env + " '" + FLOATMERE_BINARY + "' --headless --frames 10 --log-stdout " + c.flags +
                                       " --data-dir '" + dir.Path().string() + "'");
        std::string shown = std::string(c.env) + " kept=" + (c.kept ? c.kept : "-") + " " + c.flags;
        EXPECT_EQ(result.status, 0) << shown << "\n" << result.output;
        EXPECT_NE(result.output.find(std::string("texts in language \"") + c.language + "\""), std::string::npos) << shown << "\n" << result.output;
    }
}

TEST(Startup, BothProgramsTellTheirVersion) {
    for (const char* program : {FLOATMERE_BINARY, FLOATMERE_SERVER_BINARY}) {
        std::string name = std::filesystem::path(program).filename().string();
        auto result = test::RunCommand("'" + std::string(program) + "' --version");
        EXPECT_EQ(result.status, 0) << name << "\n" << result.output;
        EXPECT_EQ(result.output.rfind(name + " 1.", 0), 0u) << result.output;
        EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
    }
}

// A window asked for where there is no display says so at once instead of running unseen.
TEST(Startup, NoDisplaySaysSoAndExits2AtOnce) {
    auto started = std::chrono::steady_clock::now();
    auto result = test::RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER '" + std::string(FLOATMERE_BINARY) +
                                   "' --frames 600");
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_EQ(result.status, 2) << result.output;
    EXPECT_NE(result.output.find("no window can be opened"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("--headless"), std::string::npos) << result.output;
    EXPECT_LT(seconds, 1.0);
}

TEST(Startup, TheDataFolderDefaultsUnderXdgDataHome) {
    test::TempDir dir;
    std::string command = "XDG_DATA_HOME='" + dir.Path().string() + "' '" + FLOATMERE_BINARY + "' --headless --frames 2 >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "floatmere/prefs.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "floatmere/floatmere.log"));
}

// With no usable sound device the player reads one calm line, not the sound library's own error dump.
TEST(Startup, NoSoundDeviceSaysSoOnceAndNothingElse) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    test::TempDir dir;
    std::string command = "SDL_AUDIODRIVER=alsa AUDIODEV=floatmere-no-such-device xvfb-run -a '" +
                          std::string(FLOATMERE_BINARY) + "' --frames 30 --data-dir '" + dir.Path().string() + "' 2>&1";
    test::ProcessResult result;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0) << result.output;
    EXPECT_EQ(result.output.find("ALSA lib"), std::string::npos) << result.output;
    size_t first = result.output.find("sound is off");
    ASSERT_NE(first, std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("sound is off", first + 1), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("without sound"), std::string::npos) << result.output;
}

// The sound clips are made by the build into its own tree; a folder named on the command line wins.
TEST(Startup, SoundClipsComeFromTheBuildUnlessAnotherFolderIsNamed) {
    test::TempDir emptyAudio;
    // An installed copy of the assets that brings an audio/ of its own (empty here, so its use shows).
    test::TempDir installed;
    for (const char* part : {"config", "templates", "menus", "text", "art", "anims"})
        std::filesystem::create_directory_symlink(test::AssetsDir() / part, installed.Path() / part);
    std::filesystem::create_directory(installed.Path() / "audio");
    struct Case {
        std::string args;
        std::string missingUnder;  // empty: every clip is found
    };
    const std::vector<Case> cases = {
        {"", ""},
        {"--assets '" + test::AssetsDir().string() + "'", ""},
        {"--audio '" + emptyAudio.Path().string() + "'", emptyAudio.Path().string() + "/music/"},
        {"--assets '" + installed.Path().string() + "'", (installed.Path() / "audio").string() + "/music/"},
    };
    for (const Case& c : cases) {
        test::TempDir data;
        auto result = test::RunGame("--headless --endless --frames 60 --log-stdout --data-dir '" + data.Path().string() +
                                    "' " + c.args);
        EXPECT_EQ(result.status, 0) << c.args << "\n" << result.output;
        if (c.missingUnder.empty()) {
            EXPECT_EQ(result.output.find("audio clip"), std::string::npos) << c.args << "\n" << result.output;
        } else {
            EXPECT_NE(result.output.find("missing"), std::string::npos) << c.args;
            EXPECT_NE(result.output.find(c.missingUnder), std::string::npos) << c.args << "\n" << result.output;
        }
    }
}

}  // namespace
}  // namespace fm
