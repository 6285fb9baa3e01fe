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

TEST(Text, AWordLongerThanTheLineIsBrokenBetweenLetters) {
    auto lines = Lines("Floatmerefloatmere", 3);
    ASSERT_GE(lines.size(), 2u);
    TTF_Font* font = FontCache::Shared().Get(40);
    std::string joined;
    for (auto& l : lines) {
        EXPECT_LE(TextLayout::Measure(font, l), 120);
        joined += l;
    }
    EXPECT_EQ(joined, "Floatmerefloatmere");
}

TEST(Text, MixedTextKeepsEveryCharacterInOrder) {
    std::string text = "第一章：小鸭子不会游泳 Chapter one: ducks cannot swim.";
    auto lines = Lines(text, 6);
    std::string joined;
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
    float line = text->PreferredHeight(0);
    EXPECT_NEAR(text->PreferredHeight(200), 2 * line, 1);  // five per line: two lines
    text->fitHeight = true;
    t.Frame(1);
    EXPECT_NEAR(rect->Height(), 2 * line, 1);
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
    size_t cached = t.module->GetGraphics().Texts().Size();
    t.Frame(5);
    EXPECT_EQ(t.module->GetGraphics().Texts().Size(), cached);
    text->color = {0, 1, 0, 0};
    EXPECT_NE(t.PixelAt(270, 480), 0x00FF00u);
}

}  // namespace
}  // namespace fm
