/*
 * Writes far more than one log file may hold and checks that rotation limits both the size and the
 * number of files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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
    // Each line has over 100 characters, so 400 lines exceed 40,000 bytes. Three files hold at
    // most 12,288, so old ones must be dropped.
    for (int i = 0; i < 400; ++i) Log::Info("line {} {}", i, filler);
    // Ends logging to the file before its size and text are read.
    Log::Shutdown();
    Log::Init({});  // back to the console only, for the tests that follow

    for (const char* name : {"floatmere.log", "floatmere.1.log", "floatmere.2.log"}) {
        ASSERT_TRUE(fs::exists(dir.Path() / name)) << name;
        EXPECT_LE(fs::file_size(dir.Path() / name), kLimit) << name;
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator{}), 3);
    std::ifstream current(file);
    std::string text((std::istreambuf_iterator<char>(current)), {});
    EXPECT_NE(text.find("line 399 "), std::string::npos) << "the newest lines are in the current file";
}

}  // namespace
}  // namespace fm
