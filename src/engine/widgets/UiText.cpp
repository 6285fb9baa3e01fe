#include "engine/widgets/UiText.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/TextTable.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/Graphics.h"
#include "engine/gfx/TextLayout.h"
#include "engine/widgets/UiRect.h"

namespace fm {
namespace {
constexpr Color kMissingFontColor{1.0f, 0.0f, 1.0f, 0.35f};
}

void UiText::ReadFields(JsonReader& f) {
    UiGraphic::ReadFields(f);
    raycastTarget = f.Bool("raycast", false);
    text = f.String("text", text);
    if (f.Has("textKey")) {
        if (f.Has("text")) f.Fail("textKey", "a text is given by \"text\" or by \"textKey\", not both");
        textKey = f.String("textKey");
        if (textKey.empty()) f.Fail("textKey", "must not be empty");
        text = Text(textKey);
    }
    fontSize = f.Float("fontSize", fontSize, 0, 1000);  // a glyph taller than any screen is a typing error
    if (fontSize <= 0) f.Fail("fontSize", "must be above 0");
    if (f.Has("align")) {
        std::string a = f.String("align");
        if (a == "left") align = TextAlign::Left;
        else if (a == "center") align = TextAlign::Center;
        else if (a == "right") align = TextAlign::Right;
        else f.Fail("align", "expected \"left\", \"center\" or \"right\"");
    }
    if (f.Has("valign")) {
        std::string a = f.String("valign");
        if (a == "top") valign = TextVAlign::Top;
        else if (a == "middle") valign = TextVAlign::Middle;
        else if (a == "bottom") valign = TextVAlign::Bottom;
        else f.Fail("valign", "expected \"top\", \"middle\" or \"bottom\"");
    }
    wrap = f.Bool("wrap", wrap);
    fitWidth = f.Bool("fitWidth", fitWidth);
    fitHeight = f.Bool("fitHeight", fitHeight);
    lineSpacing = f.Float("lineSpacing", lineSpacing);
}

float UiText::PreferredWidth() const {
    TTF_Font* font = FontCache::Shared().Get(static_cast<int>(std::lround(fontSize)));
    return static_cast<float>(TextLayout::Layout(font, text, 0, lineSpacing).width);
}

float UiText::PreferredHeight(float width) const {
    TTF_Font* font = FontCache::Shared().Get(static_cast<int>(std::lround(fontSize)));
    // A limit of 0 means no wrapping. Rounding down keeps lines within the box: a width of 300.7
    // wraps at 300.
    int max = wrap && width > 0 ? ClampedPixels(std::floor(width)) : 0;
    return static_cast<float>(TextLayout::Layout(font, text, max, lineSpacing).height);
}

float UiText::PreferredHeight() const {
    const UiRect* rect = Object().GetBehaviour<UiRect>();
    return PreferredHeight(rect ? rect->Width() : 0);
}

void UiText::FitRect(UiRect& rect, float currentWidth) const {
    // Width goes first because the height depends on where lines wrap, and a fitted width replaces
    // the current one.
    if (fitWidth) rect.sizeDelta.x = std::ceil(PreferredWidth());
    if (fitHeight) rect.sizeDelta.y = std::ceil(PreferredHeight(fitWidth ? rect.sizeDelta.x : currentWidth));
}

bool UiText::FitsAt(int pixelSize, float boxWidth, float boxHeight) const {
    TTF_Font* font = FontCache::Shared().Get(pixelSize);
    if (!font) return true;
    int maxWidth = wrap ? ClampedPixels(std::floor(boxWidth)) : 0;
    TextBlock block = TextLayout::Layout(font, text, maxWidth, lineSpacing);
    return block.width <= boxWidth + 1 && block.height <= boxHeight + 1;
}

int UiText::FittedPixelSize(const UiBox& box, float scale) const {
    int designed = static_cast<int>(std::lround(fontSize * scale));
    if (fitWidth || fitHeight || text.empty()) return designed;
    float w = box.Width() * scale, h = box.Height() * scale;
    if (fitted_.designed == designed && fitted_.width == w && fitted_.height == h && fitted_.text == text) return fitted_.fitted;
    int result = designed;
    if (!FitsAt(designed, w, h)) {
        // The largest size that fits, by halving the range (sizes at which it fits lie below those it overflows at).
        int low = std::max(1, static_cast<int>(std::ceil(designed * kMinFitShrink))), high = designed - 1;
        result = low;
        while (low <= high) {
            int mid = (low + high) / 2;
            if (FitsAt(mid, w, h)) {
                result = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
    }
    fitted_ = {text, w, h, designed, result};
    return result;
}

void UiText::DrawUi(UiDrawContext& ctx, const UiBox& box) {
    if (text.empty() || color.a <= 0) return;
    int pixelSize = FittedPixelSize(box, ctx.scale);
    int maxWidth = wrap ? ClampedPixels(std::floor(box.Width() * ctx.scale)) : 0;
    if (wrap && maxWidth <= 0) return;
    const TextTexture* t = ctx.graphics.Texts().Get(text, pixelSize, maxWidth, align, lineSpacing);
    float bx = ctx.Left(box), by = ctx.Top(box), bw = box.Width() * ctx.scale, bh = box.Height() * ctx.scale;
    if (!t) {
        // Without the font (logged once) the label's box is shown, so the missing text is plain to see.
        if (!FontCache::Shared().Get(pixelSize)) ctx.graphics.FillRect(SDL_FRect{bx, by, bw, bh}, kMissingFontColor);
        return;
    }
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    float x = align == TextAlign::Left ? bx : align == TextAlign::Center ? bx + (bw - w) / 2 : bx + bw - w;
    float y = valign == TextVAlign::Top ? by : valign == TextVAlign::Middle ? by + (bh - h) / 2 : by + bh - h;
    // Whole pixels keep glyph edges crisp.
    ctx.graphics.DrawTexture(*t, SDL_FRect{std::round(x), std::round(y), w, h}, 0, false, false, color);
}

}  // namespace fm
