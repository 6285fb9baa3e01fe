#include "engine/gfx/TextLayout.h"

#include <cmath>

namespace fm {
namespace {

struct Glyph {
    char32_t code;
    size_t begin, end;  // byte range in the text
};

std::vector<Glyph> DecodeUtf8(const std::string& s) {
    std::vector<Glyph> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        char32_t code = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        for (size_t k = 1; k < len; ++k) code = (code << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        out.push_back({code, i, i + len});
        i += len;
    }
    return out;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t'; }

// Marks that come in unbreakable pairs in Chinese text: the ellipsis "……" and the dash "——".
bool IsPairedMark(char32_t c) { return c == U'…' || c == U'—'; }

// Whether a line may break between two neighbouring characters. Closing punctuation never starts a line,
// opening punctuation never ends one, a paired mark is never split, and spaces stay at the end of the
// line they follow.
bool CanBreakBetween(char32_t before, char32_t after) {
    if (TextLayout::IsClosingPunctuation(after) || IsSpace(after)) return false;
    if (TextLayout::IsOpeningPunctuation(before)) return false;
    if (IsSpace(before)) return true;
    if (before == after && IsPairedMark(after)) return false;
    return TextLayout::IsBreakAnywhere(before) || TextLayout::IsBreakAnywhere(after) || IsPairedMark(before) ||
           IsPairedMark(after);
}

// The paragraph cut at every break opportunity: Latin words with their trailing spaces, single Chinese
// characters, and whatever punctuation must stay with them.
std::vector<std::string> Tokens(const std::string& paragraph) {
    std::vector<std::string> tokens;
    auto glyphs = DecodeUtf8(paragraph);
    std::string current;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (i > 0 && CanBreakBetween(glyphs[i - 1].code, glyphs[i].code)) {
            tokens.push_back(std::move(current));
            current.clear();
        }
        current += paragraph.substr(glyphs[i].begin, glyphs[i].end - glyphs[i].begin);
    }
    if (!current.empty()) tokens.push_back(std::move(current));
    return tokens;
}

}  // namespace

bool TextLayout::IsBreakAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

bool TextLayout::IsClosingPunctuation(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'！': case U'？': case U'、': case U'；': case U'：': case U'）':
        case U'」': case U'』': case U'”': case U'’': case U'》': case U'】': case U'〉': case U'〕':
        case U'］': case U'｝': case U'…': case U'—': case U'～': case U'·': case U'％':
        case ',': case '.': case '!': case '?': case ';': case ':': case ')': case ']': case '}': case '%':
            return true;
        default:
            return false;
    }
}

bool TextLayout::IsOpeningPunctuation(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'“': case U'‘': case U'《': case U'【': case U'〈': case U'〔':
        case U'［': case U'｛': case '(': case '[': case '{':
            return true;
        default:
            return false;
    }
}

int TextLayout::Measure(TTF_Font* font, const std::string& text) {
    if (!font || text.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

TextBlock TextLayout::Layout(TTF_Font* font, const std::string& text, int maxWidth, float lineSpacing) {
    TextBlock block;
    if (!font) return block;
    block.lineHeight = static_cast<int>(std::lround(TTF_FontLineSkip(font) * lineSpacing));
    auto push = [&](std::string line) {
        line = TrimRight(std::move(line));
        int w = Measure(font, line);
        block.width = std::max(block.width, w);
        block.lines.push_back({std::move(line), w});
    };
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string paragraph = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (maxWidth <= 0) {
            push(paragraph);
        } else {
            std::string line;
            for (const auto& token : Tokens(paragraph)) {
                std::string candidate = line + token;
                if (line.empty() || Measure(font, TrimRight(candidate)) <= maxWidth) {
                    line = std::move(candidate);
                } else {
                    push(std::move(line));
                    line = token;
                }
                // A single token wider than the line is broken between characters, where the next line
                // does not then start with closing punctuation if that can be had.
                while (Measure(font, TrimRight(line)) > maxWidth) {
                    auto glyphs = DecodeUtf8(line);
                    size_t cut = glyphs.size() > 1 ? glyphs[1].begin : line.size();
                    size_t goodCut = 0;
                    for (size_t k = 1; k < glyphs.size(); ++k) {
                        if (Measure(font, line.substr(0, glyphs[k].end)) > maxWidth) break;
                        cut = glyphs[k].end;
                        if (k + 1 < glyphs.size() && !IsClosingPunctuation(glyphs[k + 1].code)) goodCut = cut;
                    }
                    if (goodCut > 0) cut = goodCut;
                    if (cut >= line.size()) break;
                    push(line.substr(0, cut));
                    line = line.substr(cut);
                }
            }
            push(std::move(line));
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    block.height = block.lineHeight * static_cast<int>(block.lines.size());
    return block;
}

}  // namespace fm
