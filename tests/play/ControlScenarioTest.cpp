// The real game driven through its control protocol, the way an outside script drives it: wait for a
// ready duck and a ring of its level, lift the ring, drag it onto the duck, release, and read the score,
// the rescued count and the combo back.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ControlProcess.h"
#include "TestSupport.h"
#include "engine/SqlitePrefsStore.h"

namespace fm::test {
namespace {

using nlohmann::json;

json Pos(const json& body) { return body["pos"]; }
double Distance(const json& a, const json& b) {
    return std::hypot(a[0].get<double>() - b[0].get<double>(), a[1].get<double>() - b[1].get<double>());
}

// A ready level-1 duck with no other body near it, and the ready plain level-1 ring nearest to it.
std::optional<std::pair<json, json>> FindPair(const json& state) {
    const json& bodies = state["bodies"];
    for (const json& duck : bodies) {
        if (duck["kind"] != "Duck" || duck["level"] != 1 || !duck["ready"].get<bool>() || duck["tentacle"].get<bool>())
            continue;
        bool crowded = false;
        for (const json& other : bodies)
            if (&other != &duck && Distance(Pos(other), Pos(duck)) < 2.0) crowded = true;
        if (crowded) continue;
        std::optional<json> best;
        for (const json& ring : bodies)
            if (ring["kind"] == "Ring" && ring["level"] == 1 && ring["ready"].get<bool>() && !ring["universal"].get<bool>() &&
                (!best || Distance(Pos(ring), Pos(duck)) < Distance(Pos(*best), Pos(duck))))
                best = ring;
        if (best) return std::make_pair(duck, *best);
    }
    return std::nullopt;
}

json Touch(const char* phase, const json& world) { return {{"cmd", "touch"}, {"phase", phase}, {"world", world}}; }
const json kStep = {{"cmd", "step"}, {"frames", 1}};

TEST(ControlScenario, ARingDraggedOntoADuckOfItsLevelRescuesIt) {
    TempDir data;
    {
        // The tutorial done, so the endless game sends its wave ducks.
        auto prefs = SqlitePrefsStore::Open((data.Path() / "prefs.sqlite3").string());
        ASSERT_TRUE(prefs);
        prefs->SetInt("isGuide", 1);
    }
    ControlProcess game({"--headless", "--endless", "--control", "--seed", "3", "--data-dir", data.Path().string()},
                        data.Path() / "stderr.log");
    ASSERT_TRUE(game.Started());

    std::optional<std::pair<json, json>> pair;
    json state;
    for (int i = 0; i < 120 && !pair; ++i) {
        ASSERT_TRUE(game.Ask({{"cmd", "step"}, {"frames", 15}}));
        auto s = game.AskLine(R"({"cmd":"state"})");
        ASSERT_TRUE(s);
        state = *s;
        ASSERT_FALSE(state["isOver"].get<bool>());
        if (state["isRun"].get<bool>()) pair = FindPair(state);
    }
    ASSERT_TRUE(pair) << "no ready level-1 duck and ring within 30 s of play";
    const int score = state["score"], rescued = state["rescued"];
    json duck = pair->first, ring = pair->second;

    auto began = game.Ask(Touch("began", Pos(ring)));
    ASSERT_TRUE(began);
    EXPECT_TRUE((*began)["ok"].get<bool>());
    ASSERT_TRUE(game.Ask(kStep));
    const double x0 = Pos(ring)[0], y0 = Pos(ring)[1];
    const double x1 = Pos(duck)[0], y1 = Pos(duck)[1];
    for (int i = 1; i <= 4; ++i) {
        double t = i / 4.0;
        ASSERT_TRUE(game.Ask(Touch("moved", json::array({x0 + (x1 - x0) * t, y0 + (y1 - y0) * t}))));
        ASSERT_TRUE(game.Ask(kStep));
    }
    // The duck drifted a little meanwhile: the finger follows it before letting go.
    auto now = game.AskLine(R"({"cmd":"state"})");
    ASSERT_TRUE(now);
    json at = Pos(duck);
    for (const json& b : (*now)["bodies"])
        if (b["kind"] == "Duck" && Distance(Pos(b), Pos(duck)) < 0.5) at = Pos(b);
    ASSERT_TRUE(game.Ask(Touch("moved", at)));
    ASSERT_TRUE(game.Ask(kStep));
    ASSERT_TRUE(game.Ask(Touch("ended", at)));
    ASSERT_TRUE(game.Ask(kStep));

    auto after = game.AskLine(R"({"cmd":"state"})");
    ASSERT_TRUE(after);
    EXPECT_EQ((*after)["score"].get<int>(), score + 1);
    EXPECT_EQ((*after)["rescued"].get<int>(), rescued + 1);
    EXPECT_EQ((*after)["combo"]["count"].get<int>(), 1);

    auto quit = game.AskLine(R"({"cmd":"quit"})");
    ASSERT_TRUE(quit);
    EXPECT_TRUE((*quit)["ok"].get<bool>());
    EXPECT_EQ(game.Finish(), 0);
}

TEST(ControlScenario, ABadLineIsAnsweredWithAnErrorAndTheGameGoesOn) {
    TempDir data;
    ControlProcess game({"--headless", "--endless", "--control", "--seed", "3", "--data-dir", data.Path().string()},
                        data.Path() / "stderr.log");
    ASSERT_TRUE(game.Started());
    auto first = game.Ask({{"cmd", "step"}, {"frames", 30}});
    ASSERT_TRUE(first);
    const int frame = (*first)["frame"];

    const char* bad[] = {
        "{\"cmd\": \"step\", \"frames\": ",        // cut short
        "[1, 2, 3]",                              // not a command
        R"({"cmd": "fly"})",                      // unknown
        R"({"cmd": "step", "frames": -4})",       // out of range
        R"({"cmd": "step", "frames": 2.5})",      // not whole
        R"({"cmd": "touch", "phase": "began"})",  // no point
        R"({"cmd": "touch", "phase": "hover", "screen": [1, 2]})",
        R"({"cmd": "touch", "phase": "began", "world": [1]})",
        R"({"cmd": "screenshot"})",
    };
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        auto answer = game.AskLine(line);
        ASSERT_TRUE(answer);
        EXPECT_FALSE((*answer)["ok"].get<bool>());
        ASSERT_TRUE(answer->contains("error"));
        EXPECT_FALSE((*answer)["error"].get<std::string>().empty());
    }
    auto step = game.Ask({{"cmd", "step"}, {"frames", 10}});
    ASSERT_TRUE(step);
    EXPECT_TRUE((*step)["ok"].get<bool>());
    EXPECT_EQ((*step)["frame"].get<int>(), frame + 10);
    auto state = game.AskLine(R"({"cmd":"state"})");
    ASSERT_TRUE(state);
    EXPECT_TRUE((*state)["isRun"].get<bool>());
    EXPECT_EQ((*state)["mode"], "EndlessMode");
    // The end of the input ends the game cleanly.
    EXPECT_EQ(game.Finish(), 0);
}

std::string ErrorOf(const std::optional<json>& answer) {
    if (!answer || !answer->contains("ok") || (*answer)["ok"].get<bool>()) return "<no error answer>";
    return (*answer)["error"].get<std::string>();
}

// Lines that cost the game much more than their size are refused before they are parsed, and the
// game goes on serving.
TEST(ControlScenario, OverlongAndDeeplyNestedLinesAreRefused) {
    TempDir data;
    ControlProcess game({"--headless", "--endless", "--control", "--data-dir", data.Path().string()}, data.Path() / "stderr.log");
    ASSERT_TRUE(game.Started());
    std::string padded = R"({"cmd": "state", "pad": ")" + std::string(2 * 1024 * 1024, 'x') + "\"}";
    EXPECT_EQ(ErrorOf(game.AskLine(padded)), "line longer than 1048576 bytes");
    EXPECT_EQ(ErrorOf(game.AskLine(std::string(500000, '['))), "nested deeper than 16 levels");
    EXPECT_EQ(ErrorOf(game.AskLine(R"({"cmd": "step", "frames": 1, "x": )" + std::string(40, '[') + std::string(40, ']') + "}")),
              "nested deeper than 16 levels");
    EXPECT_EQ(ErrorOf(game.Ask(Touch("began", json::array({1e300, 0})))), "\"world\" must lie within -1000000..1000000");
    auto state = game.AskLine(R"({"cmd":"state"})");
    ASSERT_TRUE(state);
    EXPECT_TRUE((*state)["ok"].get<bool>());
    EXPECT_EQ(game.Finish(), 0);
}

// A driver that stops reading must not kill the game with SIGPIPE: it stops serving and ends cleanly.
TEST(ControlScenario, ClosedOutputEndsTheGameCleanly) {
    TempDir data;
    ControlProcess game({"--headless", "--endless", "--control", "--data-dir", data.Path().string()}, data.Path() / "stderr.log");
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.AskLine(R"({"cmd":"state"})"));
    game.CloseOutput();
    for (int i = 0; i < 5; ++i) game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(game.Finish(), 0);
    std::ifstream log(data.Path() / "stderr.log");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("control output closed"), std::string::npos) << text;
}

// Screenshots and replays go only into the current folder or the data folder, never through a link, and a
// write that fails says so.
TEST(ControlScenario, ScreenshotsStayInsideTheirFoldersAndFailuresAreAnswered) {
    TempDir data, elsewhere;
    ControlProcess game({"--headless", "--endless", "--control", "--data-dir", data.Path().string()}, data.Path() / "stderr.log");
    ASSERT_TRUE(game.Started());
    auto shot = [&](const std::string& file) { return game.Ask({{"cmd", "screenshot"}, {"file", file}}); };
    const std::string outside = "must lie inside the current folder or the data folder";
    EXPECT_EQ(ErrorOf(shot((elsewhere.Path() / "made/shot.png").string())), "\"file\" " + outside);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() / "made"));
    EXPECT_EQ(ErrorOf(shot((data.Path() / "../escaped.png").string())), "\"file\" " + outside);
    std::filesystem::create_directory_symlink(elsewhere.Path(), data.Path() / "link");
    EXPECT_EQ(ErrorOf(shot((data.Path() / "link/shot.png").string())), "\"file\" " + outside);
    EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() / "shot.png"));
    // A link that points at nothing yet, as the file or as a folder on the way to it, for either command.
    std::filesystem::create_symlink(elsewhere.Path() / "dangling.png", data.Path() / "dangling.png");
    std::filesystem::create_directory_symlink(elsewhere.Path() / "nowhere", data.Path() / "hole");
    const std::string dangling = "\"file\" must not lead through a link that points at nothing";
    for (const char* cmd : {"screenshot", "saveReplay"}) {
        SCOPED_TRACE(cmd);
        auto ask = [&](const std::string& file) { return game.Ask({{"cmd", cmd}, {"file", file}}); };
        EXPECT_EQ(ErrorOf(ask((data.Path() / "dangling.png").string())), dangling);
        EXPECT_EQ(ErrorOf(ask((data.Path() / "hole/deeper/shot.png").string())), dangling);
    }
    EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() / "dangling.png"));
    EXPECT_FALSE(std::filesystem::exists(elsewhere.Path() / "nowhere"));
    // A regular file where the folder should be: the write fails, and the answer says so.
    std::ofstream(data.Path() / "taken") << "x";
    EXPECT_EQ(ErrorOf(shot((data.Path() / "taken/shot.png").string())), "screenshot not written (see the log)");
    auto written = shot((data.Path() / "shots/shot.png").string());
    ASSERT_TRUE(written);
    EXPECT_TRUE((*written)["ok"].get<bool>()) << written->dump();
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "shots/shot.png"));
    EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace fm::test
