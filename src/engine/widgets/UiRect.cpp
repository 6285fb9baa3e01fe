/*
 * Works out where a widget lies from its anchors, pivot and size, with the position kept on the
 * game object. LayoutIn places one box in its parent's unscaled box; ComputeCanvasBox repeats that
 * from the canvas downwards and folds in the scales on the way.
 */
#include "engine/widgets/UiRect.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/widgets/UiCanvas.h"

namespace fm {

Vec2 UiRect::AnchoredPosition() const { return Object().localPosition; }

void UiRect::SetAnchoredPosition(Vec2 position) { Object().localPosition = position; }

void UiRect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

UiBox UiRect::LayoutIn(const UiBox& parent) const {
    Vec2 pos = AnchoredPosition();
    float ax0 = parent.x0 + anchorMin.x * parent.Width(), ax1 = parent.x0 + anchorMax.x * parent.Width();
    float ay0 = parent.y0 + anchorMin.y * parent.Height(), ay1 = parent.y0 + anchorMax.y * parent.Height();
    // In a parent 1000 wide, anchors 0 and 1 with sizeDelta -200 give w = 800; with pivot 0.5 and
    // no offset px is 500, so the box runs from 100 to 900.
    float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
    float px = ax0 + (ax1 - ax0) * pivot.x + pos.x, py = ay0 + (ay1 - ay0) * pivot.y + pos.y;
    return {px - pivot.x * w, py - pivot.y * h, px - pivot.x * w + w, py - pivot.y * h + h};
}

UiBox UiRect::ComputeCanvasBox() const {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &Object(); o; o = o->Parent()) {
        chain.push_back(o);
        if (o->GetBehaviour<UiCanvas>()) break;
    }
    Vec2 size = UiCanvas::CanvasSize();
    UiBox layout{0, 0, size.x, size.y};
    // Canvas box = layout box × accumulated scale about each ancestor's pivot: p' = p * s + o.
    Vec2 s{1, 1}, off{0, 0};
    // The chain was gathered child first, so it is walked backwards: each box needs its parent's.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const UiRect* rect = (*it)->GetBehaviour<UiRect>();
        if (!rect) continue;
        layout = rect->LayoutIn(layout);
        Vec2 pivotPoint{layout.x0 + rect->pivot.x * layout.Width(), layout.y0 + rect->pivot.y * layout.Height()};
        Vec2 k = (*it)->localScale;
        // compose: q = (p - c) * k + c, then the parent transform
        Vec2 ns{s.x * k.x, s.y * k.y};
        // Keeps the pivot fixed: a box from 0 to 100 scaled by 2 about 50 gets offset -50 and
        // spans -50 to 150.
        Vec2 noff{(pivotPoint.x - pivotPoint.x * k.x) * s.x + off.x, (pivotPoint.y - pivotPoint.y * k.y) * s.y + off.y};
        s = ns;
        off = noff;
    }
    UiBox out{layout.x0 * s.x + off.x, layout.y0 * s.y + off.y, layout.x1 * s.x + off.x, layout.y1 * s.y + off.y};
    // A negative scale mirrors the box, so the edges are put back in order.
    if (out.x1 < out.x0) std::swap(out.x0, out.x1);
    if (out.y1 < out.y0) std::swap(out.y0, out.y1);
    return out;
}

void UiRect::Awake() {
    if (pendingPosition_) Object().localPosition = *pendingPosition_;
    pendingPosition_.reset();
}

void UiRect::ReadFields(JsonReader& f) {
    // Read first, so anchorMin or anchorMax can still override one side.
    if (f.Has("anchor")) anchorMin = anchorMax = f.Vector2("anchor");
    anchorMin = f.Vector2("anchorMin", anchorMin);
    anchorMax = f.Vector2("anchorMax", anchorMax);
    pivot = f.Vector2("pivot", pivot);
    sizeDelta = f.Vector2("size", sizeDelta);
    if (f.Has("pos")) pendingPosition_ = f.Vector2("pos");
    clipChildren = f.Bool("clip", clipChildren);
}

}  // namespace fm
