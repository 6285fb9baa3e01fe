// The stand-ins' small files: one that cannot be read is set aside under a name of its own, so several
// damaged in the same second each keep their copy.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "TestSupport.h"
#include "sdk/LocalJsonFile.h"

namespace fm {
namespace {

namespace fs = std::filesystem;

TEST(LocalJsonFile, DamagedFilesInOneSecondEachKeepTheirOwnCopy) {
    test::TempDir dir;
    const fs::path platform = dir.Path() / "platform";
    fs::create_directories(platform);
    for (const char* name : {"achievements.json", "leaderboard.json", "server-accounts.json"}) {
        LocalJsonFile file(platform / name);
        for (int i = 0; i < 3; ++i) {
            std::ofstream(platform / name) << "{damaged " << i;
            EXPECT_FALSE(file.Load()) << name;
            EXPECT_FALSE(fs::exists(platform / name));
        }
    }
    std::set<std::string> contents;
    size_t asides = 0;
    for (auto& entry : fs::directory_iterator(platform)) {
        EXPECT_NE(entry.path().filename().string().find(".corrupt-"), std::string::npos) << entry.path();
        std::ifstream in(entry.path());
        contents.insert(entry.path().filename().string().substr(0, 8) +
                        std::string((std::istreambuf_iterator<char>(in)), {}));
        ++asides;
    }
    EXPECT_EQ(asides, 9u) << "three damaged copies of each file, none replaced";
    EXPECT_EQ(contents.size(), 9u);
}

}  // namespace
}  // namespace fm
