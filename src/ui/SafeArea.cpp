/*
 * Stretches the object's rect over its parent, then trims it by both safe margins, again each
 * frame so a change of screen size is followed.
 */
#include "ui/SafeArea.h"

#include "engine/GameObject.h"
#include "engine/widgets/UiRect.h"
#include "ui/ScreenBands.h"

namespace fm {

void SafeArea::Fit() {
    auto* rect = gameObject()->GetBehaviour<UiRect>();
    if (!rect) return;
    ScreenBands bands = ScreenBands::Current();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = {0, -(bands.safeTop + bands.safeBottom)};
    // With 100 above and 60 below, the rect loses 160 and its centre moves down 20, leaving
    // exactly those margins.
    rect->SetAnchoredPosition({0, (bands.safeBottom - bands.safeTop) / 2});
}

}  // namespace fm
