#include "ui/AlertPlacement.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/widgets/UiImage.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiSelectable.h"
#include "engine/widgets/UiText.h"

namespace fm::AlertPlacement {
namespace {

float Area(const UiBox& b) { return std::max(0.0f, b.Width()) * std::max(0.0f, b.Height()); }

bool Overlaps(const UiBox& a, const UiBox& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

// The box as the player sees it: what scroll views around it clip away cannot be hidden either. Worked
// out from the boxes now, so it holds for a menu shown in this very frame.
UiBox SeenBox(const UiRect& rect) {
    UiBox box = rect.ComputeCanvasBox();
    for (const GameObject* p = rect.gameObject()->Parent(); p; p = p->Parent())
        if (auto* clip = p->GetBehaviour<UiRect>(); clip && clip->clipChildren) box = box.Intersect(clip->ComputeCanvasBox());
    return box;
}

void Collect(GameObject* o, float screenArea, bool pictures, std::vector<UiBox>& out) {
    if (!o->ActiveInHierarchy()) return;
    auto* rect = o->GetBehaviour<UiRect>();
    auto* text = o->GetBehaviour<UiText>();
    auto* control = o->GetBehaviour<UiSelectable>();
    auto* image = o->GetBehaviour<UiImage>();
    bool reads = text && !text->text.empty();
    bool picture = pictures && image && image->preserveAspect;
    if (rect && (reads || control || picture)) {
        UiBox box = SeenBox(*rect);
        bool tapArea = control && !reads && Area(box) > screenArea / 2;
        if (Area(box) > 0 && !tapArea) out.push_back(box);
    }
    for (GameObject* c : o->Children()) Collect(c, screenArea, pictures, out);
}

}  // namespace

std::vector<UiBox> KeepClear(GameObject* menu, const UiBox& screen, bool pictures) {
    std::vector<UiBox> boxes;
    if (menu) Collect(menu, Area(screen), pictures, boxes);
    return boxes;
}

std::optional<float> FreeShift(const UiBox& line, const UiBox& range, const std::vector<UiBox>& keepClear) {
    auto shifted = [&](float dy) { return UiBox{line.x0, line.y0 + dy, line.x1, line.y1 + dy}; };
    auto free = [&](float dy) {
        UiBox b = shifted(dy);
        if (b.y0 < range.y0 - 0.5f || b.y1 > range.y1 + 0.5f) return false;
        for (const UiBox& k : keepClear)
            if (Overlaps(b, k)) return false;
        return true;
    };
    if (free(0)) return 0;
    // A free place, if there is one, has its lower or upper edge just clear of something in the way or
    // on the range's edge: those are the only places to try.
    std::vector<float> tries{range.y0 - line.y0, range.y1 - line.y1};
    for (const UiBox& k : keepClear) {
        tries.push_back(k.y1 + kGap - line.y0);
        tries.push_back(k.y0 - kGap - line.y1);
    }
    std::optional<float> best;
    for (float dy : tries)
        if ((!best || std::fabs(dy) < std::fabs(*best)) && free(dy)) best = dy;
    return best;
}

float ShiftOver(GameObject* menu, const UiBox& line, const UiBox& range) {
    for (bool pictures : {true, false})
        if (auto dy = FreeShift(line, range, KeepClear(menu, range, pictures))) return *dy;
    return 0;
}

}  // namespace fm::AlertPlacement
