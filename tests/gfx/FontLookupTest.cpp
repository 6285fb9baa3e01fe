#include <gtest/gtest.h>

#include <filesystem>

#include "engine/gfx/FontLookup.h"

namespace fm {
namespace {

// The font the game depends on is found where the system keeps it, wherever that is.
TEST(FontLookup, FindsTheGameFontThroughFontconfig) {
    std::string file = FindGameFont();
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_NE(std::filesystem::path(file).filename().string().find("wqy-microhei"), std::string::npos) << file;
}

}  // namespace
}  // namespace fm
