// The replay reader takes any text: a damaged replay is refused with a reason, never a crash or an
// exception, whatever was damaged.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ReplayTestKit.h"
#include "app/ReplayFile.h"

namespace fm {
namespace {

// Builds one small sound replay as text, edits that text and checks what Replay::Parse makes of
// it. Two tests tie given edits to the reason they must bring, one leaving the old checksum in
// place and one renewing it with test::Resealed. Two others sweep over random edits and flipped
// bits and ask for no particular reason, only a refusal. The case tables search AGoodReplay's text
// for literal pieces, so its values and theirs must change together.
const std::string kVersion = "1.0.0-test";

// Frames rise from 35 to 40 over the touches, the screen and the event, and the end at 60 lies
// past them all; some cases break just this order.
std::string AGoodReplay() {
    Replay replay;
    replay.header = {{"version", kVersion}, {"seed", 3}, {"endless", true}, {"clock", 1700000000}, {"screen", {540, 960}}};
    replay.prefs = {{{"k", "isGuide"}, {"t", "i"}, {"v", 1}}, {{"k", "todayTime"}, {"t", "s"}, {"v", "2024-3-7"}}};
    // 271.25 and 714.5 are exact in binary, so they print without rounding and may be compared
    // with == after the round trip.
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
    // The old checksum stays in these texts, yet each message names the field: a damaged line is
    // reported ahead of the sum that no longer matches. "t 3 e" is well formed but steps back
    // behind frame 36, and an end at frame 20 lies before the last touch at 37.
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
    std::mt19937 rng(12345);
    for (int i = 0; i < 5000; ++i) {
        std::string text = good;
        int edits = 1 + static_cast<int>(rng() % 4);
        // Erasing can leave nothing, and the modulo by the size below needs at least one
        // character.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0: text[at] = static_cast<char>(rng() % 256); break;
                case 1: text.erase(at, 1 + rng() % 8); break;
                // The set holds 21 characters, so the index never reaches the literal's closing
                // zero.
                default: text.insert(at, 1, "0123456789{}[]\":,-. \n"[rng() % 21]); break;
            }
        }
        std::string error;
        std::optional<Replay> read;
        EXPECT_NO_THROW(read = Replay::Parse(text, kVersion, error)) << text;
        // Edits can cancel out, such as a byte replaced by itself, and then the text must not be
        // expected to fail.
        if (text != good) {
            EXPECT_FALSE(read) << "a damaged replay was believed:\n" << text;
        }
    }
}

// The checksum covers every byte: whichever one changes, the file is damaged.
TEST(ReplayFile, AChangeToAnyByteIsCaught) {
    const std::string good = AGoodReplay();
    for (size_t at = 0; at < good.size(); ++at)
        for (char flip : {'\x01', '\x10'}) {
            std::string text = good;
            // Each flip changes one bit. '3' becomes '2' with the first and '#' with the second,
            // so a digit may turn into another digit that reads well, and only the sum can tell.
            text[at] = static_cast<char>(text[at] ^ flip);
            std::string error;
            EXPECT_FALSE(Replay::Parse(text, kVersion, error)) << "byte " << at << " changed:\n" << text;
        }
}

// Lines are read exactly as written: anything more, less or different is damage, even where the sum
// would be made to match.
TEST(ReplayFile, LinesAreReadStrictly) {
    struct Case {
        std::string from, to, message;
    };
    const std::vector<Case> cases = {
        {"t 36 m 271.25 714.5", "t 36 m 271.25 714.5x", "damaged touch"},
        {"t 36 m 271.25 714.5", "t 36 m 271.25 714.5 9", "damaged touch"},
        {"t 36 m 271.25 714.5", "t 36 m 271.25 714.5 ", "damaged touch"},
        {"t 36 m 271.25 714.5", "t 36  m 271.25 714.5", "damaged touch"},
        {"t 36 m 271.25 714.5", "t 36 mb 271.25 714.5", "damaged touch"},
        {"t 36 m 271.25 714.5", "t 36H50696 m 271.25 714.5", "damaged frame number"},
        {"t 36 m 271.25 714.5", "t +36 m 271.25 714.5", "damaged frame number"},
        {"t 36 m 271.25 714.5", "t 36 m 0x10 714.5", "damaged touch"},
        {"s 36 1080 1920", "s 36 1080 1920.5", "damaged screen size"},
        {"e 40 away", "e 40 away again", "damaged event"},
        {"\"frames\":60", "\"frames\":1000000000000", "more frames than a day of play"},
        {"t 37 e 272 714", "t 6000000 e 272 714", "damaged frame number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = AGoodReplay();
        auto at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        // With the sum renewed, the refusal has to come from the strict reading of the line.
        text = test::Resealed(text);
        std::string error;
        EXPECT_FALSE(Replay::Parse(text, kVersion, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    std::string error;
    // The counter-check: resealing alone leaves a replay readable, so the refusals above come from
    // the edits.
    EXPECT_TRUE(Replay::Parse(test::Resealed(AGoodReplay()), kVersion, error)) << error;
    std::string unsealed = AGoodReplay();
    // The piece replaced is 8 characters long. The header stays well formed with seed 4, which
    // leaves the checksum as the reason to refuse it.
    unsealed.replace(unsealed.find("\"seed\":3"), 8, "\"seed\":4");
    EXPECT_FALSE(Replay::Parse(unsealed, kVersion, error));
    EXPECT_NE(error.find("the checksum does not match"), std::string::npos) << error;
}

}  // namespace
}  // namespace fm
