// The real binary: command line, the start sequence and its order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"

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

TEST(Startup, BadCommandLinesPrintTheUsageAndExit2) {
    for (const char* args : {"--frobnicate", "--frames", "--frames abc", "--frames -4", "--seed x", "extra"}) {
        auto result = test::RunGame(std::string("--headless ") + args);
        EXPECT_EQ(result.status, 2) << args << "\n" << result.output;
        EXPECT_NE(result.output.find("--data-dir"), std::string::npos) << "usage expected for " << args;
    }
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
