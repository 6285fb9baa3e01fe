// The replay reader takes any text: a damaged replay is refused with a reason, never a crash or an
// exception, whatever was damaged.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "app/ReplayFile.h"

namespace fm {
namespace {

// Checks the text form of a replay both ways: ToText writes one, and Parse must give it back the
// same or refuse an edited one through its error text, without throwing. AGoodReplay supplies the
// text for the three tests, and kVersion goes both into its header and into Parse, so a version
// mismatch cannot mask the damage being tested. The targeted cases find their spots by literal
// search, so the sample's figures and those search strings must change together.
const std::string kVersion = "1.0.0-test";

std::string AGoodReplay() {
    Replay replay;
    replay.header = {{"version", kVersion}, {"seed", 3}, {"endless", true}, {"clock", 1700000000}, {"screen", {540, 960}}};
    replay.prefs = {{{"k", "isGuide"}, {"t", "i"}, {"v", 1}}, {{"k", "todayTime"}, {"t", "s"}, {"v", "2024-3-7"}}};
    replay.touches = {{35, 'b', 270, 715}, {36, 'm', 271.25f, 714.5f}, {37, 'e', 272, 714}};
    replay.screens = {{36, 1080, 1920}};
    replay.events = {{40, "away"}};
    replay.end = {{"frames", 60}, {"how", "exit"}, {"score", 1}, {"rescued", 1}, {"bodies", nlohmann::json::array()}};
    return replay.ToText();
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    std::string error;
    auto replay = Replay::Parse(AGoodReplay(), kVersion, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->ToText(), AGoodReplay());
    ASSERT_EQ(replay->touches.size(), 3u);
    EXPECT_EQ(replay->touches[1].x, 271.25f);
    EXPECT_EQ(replay->events[0].name, "away");
}

TEST(ReplayFile, DamagedFieldsAreRefusedWithTheirLine) {
    struct Case {
        std::string from, to, message;
    };
    // Frame order decides two of these: touch 37 renumbered to 3 falls behind touch 36, and an end
    // at frame 20 comes before touch 37.
    const std::vector<Case> cases = {
        {"\"endless\":true", "\"endless\":\"yes\"", "line 2: the header is damaged"},
        {"\"how\":\"exit\"", "\"how\":7", "damaged end line"},
        {"t 36 m 271.25 714.5", "t 36 m 1e30 714.5", "damaged touch"},
        {"t 36 m 271.25 714.5", "t 36 q 271.25 714.5", "damaged touch"},
        {"t 37 e", "t 3 e", "damaged frame number"},
        {"s 36 1080 1920", "s 36 0 1920", "damaged screen size"},
        {"e 40 away", "x 40 away", "unknown line \"x\""},
        {"\"frames\":60", "\"frames\":20", "the end comes before the last touch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = AGoodReplay();
        auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_FALSE(Replay::Parse(text, kVersion, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ReplayFile, ThousandsOfRandomDamagesNeverThrow) {
    const std::string good = AGoodReplay();
    // The fixed seed gives the same 5000 damages on every run. What Parse returns is ignored,
    // because some edits may still leave a readable replay.
    std::mt19937 rng(12345);
    for (int i = 0; i < 5000; ++i) {
        std::string text = good;
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0: text[at] = static_cast<char>(rng() % 256); break;
                case 1: text.erase(at, 1 + rng() % 8); break;
                default: text.insert(at, 1, "0123456789{}[]\":,-. \n"[rng() % 21]); break;
            }
        }
        std::string error;
        EXPECT_NO_THROW(Replay::Parse(text, kVersion, error)) << text;
    }
}

}  // namespace
}  // namespace fm
