#pragma once
// Breaks UTF-8 text into lines no wider than a maximum and measures it. Latin text breaks at spaces,
// Chinese between any two characters, by the usual rules of Chinese typesetting: no line starts with
// closing punctuation ("，。！？」" ...), none ends with opening punctuation ("「（“" ...), and "……" and
// "——" are never split. A word longer than the line is broken between characters; "\n" always breaks.
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace fm {

struct TextLine {
    std::string text;
    int width = 0;
};

struct TextBlock {
    std::vector<TextLine> lines;
    int width = 0;       // the widest line
    int height = 0;      // lines × line height
    int lineHeight = 0;
};

class TextLayout {
public:
    // `maxWidth` <= 0: no wrapping. A null font yields an empty block.
    static TextBlock Layout(TTF_Font* font, const std::string& text, int maxWidth, float lineSpacing = 1.0f);
    // Width of one line of text as the font draws it.
    static int Measure(TTF_Font* font, const std::string& text);
    // True for characters between which a line may break without a space (CJK ideographs, kana, fullwidth forms).
    static bool IsBreakAnywhere(char32_t c);
    // Punctuation that never starts a line.
    static bool IsClosingPunctuation(char32_t c);
    // Punctuation that never ends a line.
    static bool IsOpeningPunctuation(char32_t c);
};

}  // namespace fm
