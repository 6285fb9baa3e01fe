/*
 * Drives the logger through its static calls and checks what comes out. One test logs to real
 * files in a temporary folder and inspects them after Shutdown; the other compares lines held
 * between StartCapture and StopCapture with exact text. The logger's settings are shared by the
 * whole process, so each test ends by calling Init with default options.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/Log.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

TEST(Log, TheLogFileIsRotatedAtItsLimitAndOnlyAFewOldFilesAreKept) {
    test::TempDir dir;
    fs::path file = dir.Path() / "floatmere.log";
    constexpr size_t kLimit = 4096;
    Log::Options options;
    options.logFile = file.string();
    options.maxFileBytes = kLimit;
    options.keptFiles = 2;
    Log::Init(options);
    std::string filler(100, '.');
    // At over 100 bytes a line, 400 lines make more than 40000 bytes, well past the 12288 that
    // three files may hold, so old files must be dropped.
    for (int i = 0; i < 400; ++i) Log::Info("line {} {}", i, filler);
    Log::Shutdown();
    Log::Init({});  // back to the console only, for the tests that follow

    for (const char* name : {"floatmere.log", "floatmere.1.log", "floatmere.2.log"}) {
        ASSERT_TRUE(fs::exists(dir.Path() / name)) << name;
        EXPECT_LE(fs::file_size(dir.Path() / name), kLimit) << name;
    }
    // The current file plus keptFiles = 2 old ones; a leftover third old file would make this 4.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 3);
    std::ifstream current(file);
    std::string text((std::istreambuf_iterator<char>(current)), {});
    EXPECT_NE(text.find("line 399 "), std::string::npos) << "the newest lines are in the current file";
}

// A logged line is one line, bounded, and names no home folder: whatever value it carries.
TEST(Log, EveryLineIsOneBoundedLineWithoutTheHomeFolder) {
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate the pointer getenv returned; later oldHome only tells
    // unset from empty.
    std::string saved = oldHome ? oldHome : "";
    setenv("HOME", "/home/tester", 1);
    Log::Init({});
    struct Case {
        std::string logged, expected;
    };
    const std::string big(2 * 1024 * 1024, 'd');
    // In the last case the text before the d's takes 13 bytes, and the + 1 counts the closing
    // quote that is cut off.
    const std::vector<Case> cases = {
        {"alert: 登录失败\n网络不通", "alert: 登录失败\\n网络不通"},
        {"replay written to /home/tester/.local/share/floatmere/replays/a.replay",
         "replay written to ~/.local/share/floatmere/replays/a.replay"},
        {"/home/testers/other stays", "/home/testers/other stays"},
        {"assets from /tmp/x/home/tester/share", "assets from /tmp/x/home/tester/share"},
        {"deploy settings from \"/home/tester/.config\"", "deploy settings from \"~/.config\""},
        {"saved dress \"" + big + "\"", "saved dress \"" + big.substr(0, Log::kMaxLineBytes - 13) + "… (" +
                                             std::to_string(big.size() - (Log::kMaxLineBytes - 13) + 1) + " more bytes)"},
    };
    for (const Case& c : cases) {
        Log::StartCapture();
        Log::Info(c.logged);
        auto lines = Log::StopCapture();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "I " + c.expected) << c.logged.substr(0, 80);
        // The 40 spare bytes leave room for the "I " prefix and the "more bytes" note.
        EXPECT_LE(lines[0].size(), Log::kMaxLineBytes + 40);
    }
    // A cut never splits a letter.
    Log::StartCapture();
    // One byte is left before the limit but each of these letters takes three in UTF-8, so the cut
    // must fall right after the last x.
    Log::Info(std::string(Log::kMaxLineBytes - 1, 'x') + "鸭鸭鸭");
    auto lines = Log::StopCapture();
    EXPECT_NE(lines[0].find("x… ("), std::string::npos) << lines[0].substr(lines[0].size() - 40);
    if (oldHome) setenv("HOME", saved.c_str(), 1);
    else unsetenv("HOME");
    Log::Init({});
    EXPECT_EQ(Log::ShortId("5f1c2d3e4b5a"), "5f1c…");
}

}  // namespace
}  // namespace fm
