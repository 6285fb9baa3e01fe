// The include directions written in docs/architecture.md hold for every source file.
#include <gtest/gtest.h>

#include <cctype>

#include "../TestSupport.h"
#include "IncludeRules.h"

namespace fm {
namespace {

// A file that cannot be opened gives an empty string, which ParseIncludeRules answers with an
// error, so a missing document fails the test instead of passing it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(Layering, EveryIncludeFollowsTheWrittenDirections) {
    test::IncludeRules rules = test::ParseIncludeRules(ReadFile(test::SourceDir() / "docs/architecture.md"));
    // Stops here on unreadable rules; with an empty rule map, every folder would be reported as
    // having no rule and hide the real cause.
    ASSERT_EQ(rules.error, "");
    std::vector<std::string> problems = test::CheckIncludes(test::SourceDir() / "src", rules);
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << "includes against docs/architecture.md (fix the include, or change the rule "
                                     "there if the direction is meant):\n"
                                  << all;
}

// The engine and the platform stand-ins know nothing of the game: no body, layer or menu of it is named
// in their code or comments (the game gives its layers at start; menus name their own behaviours).
TEST(Layering, TheEngineNamesNoGameBodyLayerOrMenu) {
    // Matches are whole words, which is why plurals and compounds are listed separately: "Ducks"
    // is not found by "Duck", nor "EnemyBoss" by "Boss".
    const std::vector<std::string> gameWords = {"Duck", "Ducks", "Ring", "Rings", "Bomb", "Meteorite", "Boss",
                                                "GameObj", "HandObj", "HandTriggerRange", "EnemyBoss", "RewardDuck",
                                                "OutWall", "HomeMenu", "GameOverMenu", "SettingsMenu", "GameControl"};
    std::string found;
    for (const char* folder : {"src/engine", "src/sdk"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(test::SourceDir() / folder)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream file(entry.path());
            std::string line;
            for (int number = 1; std::getline(file, line); ++number)
                for (const std::string& word : gameWords)
                    for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + 1)) {
                        // The cast is needed because isalnum is undefined for negative values,
                        // which the bytes of non-ASCII text can be where char is signed.
                        auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
                        bool starts = at == 0 || !isWordChar(line[at - 1]);
                        // For "Ring" in "RingBall" the next character is B, so the word does not
                        // end there and nothing is reported; "Ring." does count.
                        bool ends = at + word.size() >= line.size() || !isWordChar(line[at + word.size()]);
                        if (starts && ends)
                            found += entry.path().lexically_relative(test::SourceDir()).string() + ":" +
                                     std::to_string(number) + ": " + word + "\n";
                    }
        }
    EXPECT_EQ(found, "") << "the engine must not name the game's bodies, layers or menus";
}

// The rules themselves are an order: no unit reaches itself again through the units it allows.
TEST(Layering, TheWrittenDirectionsAreAnOrder) {
    test::IncludeRules rules = test::ParseIncludeRules(ReadFile(test::SourceDir() / "docs/architecture.md"));
    ASSERT_EQ(rules.error, "");
    EXPECT_EQ(test::CyclesIn(rules), std::vector<std::string>{});
}

// The checker on a small tree: what it lets through and what it reports, between folders and between
// the sub-folders that have lines of their own.
TEST(Layering, TheCheckerAllowsUnitsFoldersOrSingleHeadersAndReportsTheRest) {
    test::TempDir dir;
    auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / "src" / path).parent_path());
        std::ofstream(dir.Path() / "src" / path) << text;
    };
    write("engine/A.h", "#include \"engine/B.h\"\n#include <vector>\n#include \"engine/gfx/G.h\"\n");
    write("engine/gfx/G.h", "#include \"engine/A.h\"\n#include \"engine/input/I.h\"\n");
    write("engine/input/I.h", "#include \"engine/gfx/G.h\"\n#include \"engine/gfx/Window.h\"\n");
    write("data/C.cpp", "#include \"engine/gfx/G.h\"\n#include \"game/G.h\"\n");
    write("game/G.h", "#include \"data/C.h\"\n#include \"level/Boss.h\"\n#include \"level/Other.h\"\n");
    write("game/pond/P.h", "#include \"game/G.h\"\n#include \"game/dress/D.h\"\n");
    write("game/dress/D.h", "#include \"game/pond/P.h\"\n");
    write("level/Boss.h", "");
    write("extra/E.h", "");
    test::IncludeRules rules = test::ParseIncludeRules(
        "text\n<!-- include rules -->\n```\nengine ->\nengine/input -> engine engine/gfx/Window.h\n"
        "engine/gfx -> engine engine/input\ndata -> engine/*\ngame/dress -> engine/*\n"
        "game -> engine/* data game/dress level/Boss.h\nlevel -> game/*\n```\n");
    ASSERT_EQ(rules.error, "");
    std::vector<std::string> problems = test::CheckIncludes(dir.Path() / "src", rules);
    EXPECT_EQ(problems, (std::vector<std::string>{"src/data/C.cpp:2: data may not include \"game/G.h\"",
                                                  "src/engine/A.h:3: engine may not include \"engine/gfx/G.h\"",
                                                  "src/engine/input/I.h:1: engine/input may not include \"engine/gfx/G.h\"",
                                                  "src/extra: a folder with no include rule",
                                                  "src/game/G.h:3: game may not include \"level/Other.h\"",
                                                  "src/game/dress/D.h:1: game/dress may not include \"game/pond/P.h\""}));
    EXPECT_EQ(test::CyclesIn(rules), std::vector<std::string>{});
    EXPECT_NE(test::ParseIncludeRules("no rules here").error, "");
}

// A unit that allows one that allows it back is reported, however long the way round.
TEST(Layering, RulesThatGoRoundAreNotAnOrder) {
    test::IncludeRules rules = test::ParseIncludeRules(
        "<!-- include rules -->\n```\nengine ->\nui -> engine game\ngame -> engine level/*\nlevel -> ui\n```\n");
    ASSERT_EQ(rules.error, "");
    EXPECT_EQ(test::CyclesIn(rules), std::vector<std::string>{"game -> level -> ui -> game"});
}

}  // namespace
}  // namespace fm
