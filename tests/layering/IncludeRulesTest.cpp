// The include directions written in docs/architecture.md hold for every source file.
#include <gtest/gtest.h>

#include "../TestSupport.h"
#include "IncludeRules.h"

namespace fm {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Layering, EveryIncludeFollowsTheWrittenDirections) {
    test::IncludeRules rules = test::ParseIncludeRules(ReadFile(test::SourceDir() / "docs/architecture.md"));
    ASSERT_EQ(rules.error, "");
    std::vector<std::string> problems = test::CheckIncludes(test::SourceDir() / "src", rules);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << "includes against docs/architecture.md (fix the include, or change the rule "
                                     "there if the direction is meant):\n"
                                  << all;
}

// The checker on a small tree: what it lets through and what it reports.
TEST(Layering, TheCheckerAllowsFoldersOrSingleHeadersAndReportsTheRest) {
    test::TempDir dir;
    auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / "src" / path).parent_path());
        std::ofstream(dir.Path() / "src" / path) << text;
    };
    write("engine/A.h", "#include \"engine/B.h\"\n#include <vector>\n");
    write("data/C.cpp", "#include \"engine/A.h\"\n#include \"game/G.h\"\n");
    write("game/G.h", "#include \"data/C.h\"\n#include \"level/Boss.h\"\n#include \"level/Other.h\"\n");
    write("level/Boss.h", "");
    write("extra/E.h", "");
    test::IncludeRules rules = test::ParseIncludeRules(
        "text\n<!-- include rules -->\n```\nengine ->\ndata -> engine\ngame -> engine data level/Boss.h\nlevel -> game\n```\n");
    ASSERT_EQ(rules.error, "");
    std::vector<std::string> problems = test::CheckIncludes(dir.Path() / "src", rules);
    EXPECT_EQ(problems, (std::vector<std::string>{"src/data/C.cpp:2: data may not include \"game/G.h\"",
                                                  "src/extra: a folder with no include rule",
                                                  "src/game/G.h:3: game may not include \"level/Other.h\""}));
    EXPECT_NE(test::ParseIncludeRules("no rules here").error, "");
}

}  // namespace
}  // namespace fm
