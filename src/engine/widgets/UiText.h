#pragma once
// A text in its widget's box: UTF-8 Chinese and Latin, `fontSize` in canvas units, colour with alpha,
// horizontal and vertical alignment, wrapping at the box width. With fitWidth / fitHeight the box
// follows the text's preferred size (unwrapped width; height of the text wrapped at the box width).
// A text too big for its box at `fontSize` is drawn smaller, down to kMinFitShrink of it, so a longer
// translation still fits where the layout has no room to spare; past that it overflows (the layout tests
// fail on it).
// Text is drawn at the screen's real pixel size, so it stays sharp at any window size. Without the font
// (logged once) the box is shown in translucent magenta instead.
// Template fields: text or textKey (a key of the text table, engine/TextTable.h), fontSize, color, align ("left", "center", "right"), valign ("top", "middle",
// "bottom"), wrap, fitWidth, fitHeight, lineSpacing, raycast (default off).
#include <string>

#include "engine/gfx/TextCache.h"
#include "engine/widgets/UiGraphic.h"

namespace fm {

class UiRect;

enum class TextVAlign { Top, Middle, Bottom };

class UiText : public UiGraphic {
public:
    UiText() { raycastTarget = false; }

    std::string text;
    std::string textKey;  // the table key the text came from, if it did (so it can be looked up again)
    float fontSize = 48;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    bool fitWidth = false;
    bool fitHeight = false;
    float lineSpacing = 1.0f;

    void SetText(const std::string& value) {
        text = value;
        textKey.clear();
    }

    // Preferred size in canvas units: the widest line without wrapping, and the height when wrapped at
    // `width` (<= 0: unwrapped).
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    // Height at the box's current width.
    float PreferredHeight() const;

    static constexpr float kMinFitShrink = 0.7f;
    // The pixel size it is drawn at in `box` at `scale` pixels per canvas unit: fontSize, or the largest
    // smaller size down to kMinFitShrink at which it fits (the smallest when none does).
    int FittedPixelSize(const UiBox& box, float scale) const;

    // Applies fitWidth / fitHeight to the box, whose width is now `currentWidth` (the layout pass calls this).
    void FitRect(UiRect& rect, float currentWidth) const;

    void DrawUi(UiDrawContext& context, const UiBox& box) override;
    void ReadFields(JsonReader& fields) override;

private:
    bool FitsAt(int pixelSize, float boxWidth, float boxHeight) const;
    struct FittedSize {
        std::string text;
        float width = -1, height = -1;
        int designed = 0, fitted = 0;
    };
    mutable FittedSize fitted_;  // the last answer, asked again every frame
};

}  // namespace fm
