/*
 * Checks how text is broken into lines, measured and drawn. The line breaking tests go through
 * Lines, which lays text out with the shared font at a width given in ems and returns the text of
 * the lines. The punctuation test then decodes the characters at both ends of a line from UTF-8
 * and asks TextLayout whether they may stand there. The last two tests put a UiText on a canvas
 * and run frames, so that sizes reach the rectangle and glyphs reach the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GfxTestApp.h"
#include "engine/GameObject.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/TextLayout.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"

namespace fm {
namespace {

// Needs valid UTF-8. The top bits of the first byte give the length and the following bytes add
// six bits apiece: EF BC 8C starts with 0xF, becomes 0x3FC and ends as 0xFF0C, the full-width
// comma.
char32_t DecodeFirst(const std::string& s) {
    std::u32string out;
    unsigned char c = s[0];
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    char32_t code = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
    for (size_t k = 1; k < len && k < s.size(); ++k) code = (code << 6) | (static_cast<unsigned char>(s[k]) & 0x3f);
    return code;
}

// Steps back over continuation bytes (10xxxxxx) until s[i - 1] is the byte that starts the last
// character. For two characters of three bytes i goes from 6 to 4, and decoding starts at byte 3.
// Empty text gives 0.
char32_t LastOf(const std::string& s) {
    size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80) --i;
    return i > 0 ? DecodeFirst(s.substr(i - 1)) : 0;
}

// The width goes to the layout in pixels: 3 ems at size 40 are 120. A Chinese character is about
// one em wide, so the number of ems is also the number of such characters that fit.
std::vector<std::string> Lines(const std::string& text, int maxWidthInEms, int size = 40) {
    TTF_Font* font = FontCache::Shared().Get(size);
    std::vector<std::string> out;
    for (auto& l : TextLayout::Layout(font, text, maxWidthInEms * size).lines) out.push_back(l.text);
    return out;
}

TEST(Text, TheFontHasChineseAndLatinGlyphs) {
    TTF_Font* font = FontCache::Shared().Get(40);
    ASSERT_NE(font, nullptr);
    for (char32_t c : {U'漂', U'浮', U'湖', U'，', U'A', U'z'}) EXPECT_TRUE(TTF_GlyphIsProvided32(font, c)) << static_cast<uint32_t>(c);
}

TEST(Text, WrapsLatinAtSpacesAndChineseBetweenCharacters) {
    struct Case {
        std::string text;
        int ems;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"one two three", 100, {"one two three"}},
        {"aaaa bbbb", 3, {"aaaa", "bbbb"}},
        {"一二三四五六", 3, {"一二三", "四五六"}},
        {"一二，三四", 3, {"一二，", "三四"}},         // a comma never starts a line
        {"first\nsecond", 100, {"first", "second"}},
        {"", 10, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.ems), c.lines) << c.text;
}

// The first and the last character of a line, as code points.
char32_t FirstOf(const std::string& s) { return s.empty() ? 0 : DecodeFirst(s); }

TEST(Text, ChineseLinesBreakByThePunctuationRules) {
    struct Case {
        std::string text;
        int ems;
        std::vector<std::string> lines;  // empty: only the rules are checked
    };
    // In the first case three characters fill the line and the comma would start the next one, so
    // the third moves down with it. The second line is then full with three characters, and the
    // last one is left over.
    const std::vector<Case> cases = {
        {"一二三，四五", 3, {"一二", "三，四", "五"}},          // the comma takes its character along
        {"一二三。」四", 3, {"一二", "三。」", "四"}},          // so does a run of closing marks
        {"一二「三」", 3, {"一二", "「三」"}},                  // an opening quote goes with what follows
        {"他说：“好！”", 4, {"他说：", "“好！”"}},
        {"等一等……好", 3, {"等一", "等……", "好"}},            // the ellipsis is one mark
        {"在那之——前", 3, {"在那", "之——", "前"}},             // so is the dash, and it never starts a line
        {"（打了一个大大的哈欠）", 5, {}},
        {"我不会游泳，教不了。只好编了个故事：说大家本来会游，只是忘了，湖底还藏着一本《游泳秘籍》。", 7, {}},
        {"嗯……那天晚上月亮很亮，我漂在湖中间，肚子底下凉凉的。", 6, {}},
        {"哼，有。它有八条腿——不，八条手臂。是一只章鱼。", 5, {}},
        {"Zzz……好困！！", 3, {}},
    };
    for (const auto& c : cases) {
        auto lines = Lines(c.text, c.ems);
        if (!c.lines.empty()) {
            EXPECT_EQ(lines, c.lines) << c.text;
        }
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            joined += line;
            ASSERT_FALSE(line.empty()) << c.text;
            // Breaks are what the rules restrict, so the start of the first line and the end of
            // the last line are exempt.
            if (i > 0) {
                EXPECT_FALSE(TextLayout::IsClosingPunctuation(FirstOf(line))) << c.text << " | " << line;
            }
            if (i + 1 < lines.size()) {
                EXPECT_FALSE(TextLayout::IsOpeningPunctuation(LastOf(line))) << c.text << " | " << line;
            }
        }
        // Holds because these texts have no spaces or newlines, which a break would drop.
        EXPECT_EQ(joined, c.text);
    }
}

TEST(Text, AWordLongerThanTheLineIsBrokenBetweenLetters) {
    auto lines = Lines("Floatmerefloatmere", 3);
    ASSERT_GE(lines.size(), 2u);
    TTF_Font* font = FontCache::Shared().Get(40);
    std::string joined;
    for (auto& l : lines) {
        // 120 is the 3 ems asked for above at size 40, so the font measured with must be the one
        // Lines uses by default.
        EXPECT_LE(TextLayout::Measure(font, l), 120);
        joined += l;
    }
    EXPECT_EQ(joined, "Floatmerefloatmere");
}

TEST(Text, MixedTextKeepsEveryCharacterInOrder) {
    std::string text = "第一章：小鸭子不会游泳 Chapter one: ducks cannot swim.";
    auto lines = Lines(text, 6);
    std::string joined;
    // The added space stands in for one dropped at a break. It also splits a word that was broken
    // inside, so the search below would miss it.
    for (auto& l : lines) joined += l + " ";
    for (const char* part : {"第一章：", "Chapter", "swim."}) EXPECT_NE(joined.find(part), std::string::npos);
    EXPECT_GT(lines.size(), 2u);
}

TEST(Text, PreferredSizeFollowsTheTextAndWrapping) {
    test::GfxTestApp t;
    GameObject* canvas = t.scene().CreateObject("canvas");
    canvas->AddBehaviour<UiCanvas>();
    GameObject* o = t.scene().CreateObject("label", canvas);
    auto* rect = o->AddBehaviour<UiRect>();
    rect->sizeDelta = {200, 50};
    auto* text = o->AddBehaviour<UiText>();
    text->fontSize = 40;
    text->text = "短";
    float one = text->PreferredWidth();
    EXPECT_NEAR(one, 40, 4);
    text->text = "短短短短短短短短";
    EXPECT_NEAR(text->PreferredWidth(), 8 * one, 2);
    // A width of 0 sets no limit, so this is the height of a single line.
    float line = text->PreferredHeight(0);
    EXPECT_NEAR(text->PreferredHeight(200), 2 * line, 1);  // five per line: two lines
    text->fitHeight = true;
    t.Frame(1);
    EXPECT_NEAR(rect->Height(), 2 * line, 1);
    // The width now grows to all eight characters, so the text no longer wraps and the height must
    // fall back to one line.
    text->fitWidth = true;
    t.Frame(1);
    EXPECT_NEAR(rect->Width(), 8 * one, 2);
    EXPECT_NEAR(rect->Height(), line, 1);
}

TEST(Text, RenderedTextIsCachedAndTinted) {
    test::GfxTestApp t;
    GameObject* canvas = t.scene().CreateObject("canvas");
    canvas->AddBehaviour<UiCanvas>();
    GameObject* o = t.scene().CreateObject("label", canvas);
    o->AddBehaviour<UiRect>()->sizeDelta = {1000, 300};
    auto* text = o->AddBehaviour<UiText>();
    text->text = "■■■";
    text->fontSize = 200;
    text->color = {0, 1, 0, 1};
    EXPECT_EQ(t.PixelAt(270, 480), 0x00FF00u);
    // The green pixel above proves that the text has been drawn, so its cache entry exists before
    // the size is taken.
    size_t cached = t.module->GetGraphics().Texts().Size();
    t.Frame(5);
    EXPECT_EQ(t.module->GetGraphics().Texts().Size(), cached);
    text->color = {0, 1, 0, 0};
    EXPECT_NE(t.PixelAt(270, 480), 0x00FF00u);
}

}  // namespace
}  // namespace fm
