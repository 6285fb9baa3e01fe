#pragma once
// Checks shared by the layout tests: walking a widget tree, and whether a text fits its box.
#include <cmath>
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/gfx/FontCache.h"
#include "engine/gfx/TextLayout.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiText.h"

namespace fm::test {

inline void ForEach(GameObject* o, const std::function<void(GameObject*)>& visit) {
    visit(o);
    for (GameObject* c : o->Children()) ForEach(c, visit);
}

// Where a text does not fit its box at a screen scale (pixels per canvas unit), or "": drawn at the size
// it shrinks to (UiText::FittedPixelSize). A text that sizes its box to itself always fits.
inline std::string Overflow(const UiText& text, float scale) {
    const UiRect* rect = text.Object().GetBehaviour<UiRect>();
    if (!rect || text.text.empty() || text.fitWidth || text.fitHeight) return "";
    UiBox box = rect->ComputeCanvasBox();
    TTF_Font* font = FontCache::Shared().Get(text.FittedPixelSize(box, scale));
    int maxWidth = text.wrap ? static_cast<int>(std::floor(box.Width() * scale)) : 0;
    TextBlock block = TextLayout::Layout(font, text.text, maxWidth, text.lineSpacing);
    if (block.width > box.Width() * scale + 1) return "too wide";
    if (block.height > box.Height() * scale + 1) return "too tall";
    return "";
}

}  // namespace fm::test
