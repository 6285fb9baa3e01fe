/*
 * Scrolls by writing the offset into the content's local y. Each new offset is clamped against
 * heights measured from the children at that moment. The layout pass refreshes those heights
 * through PrepareLayout; a drag sets the offset directly while Update measures its speed, and
 * after release Update glides on at that speed.
 */
#include "engine/widgets/UiScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/JsonReader.h"
#include "engine/ObjectFind.h"
#include "engine/widgets/UiRect.h"

namespace fm {

void UiScrollView::ReadFields(JsonReader& f) {
    UiSelectable::ReadFields(f);
    stack = f.Bool("stack", stack);
    spacing = f.Float("spacing", spacing);
    paddingTop = f.Float("paddingTop", paddingTop);
    paddingBottom = f.Float("paddingBottom", paddingBottom);
    inertia = f.Bool("inertia", inertia);
    decelerationRate = f.Float("decelerationRate", decelerationRate);
    if (decelerationRate < 0 || decelerationRate > 1) f.Fail("decelerationRate", "must lie in 0..1");
}

void UiScrollView::Awake() {
    // Parts already given through SetParts are kept; the search by name runs only when one is
    // missing.
    if (!viewport_ || !content_) {
        GameObject* viewport = FindDescendant(&Object(), "Viewport");
        GameObject* content = FindDescendant(viewport, "Content");
        SetParts(viewport ? viewport->GetBehaviour<UiRect>() : nullptr, content ? content->GetBehaviour<UiRect>() : nullptr);
    }
}

void UiScrollView::SetParts(UiRect* viewport, UiRect* content) {
    viewport_.Reset(viewport);
    content_.Reset(content);
    if (content) {
        // The content hangs from the viewport's top edge and spans its width.
        content->anchorMin = {0, 1};
        content->anchorMax = {1, 1};
        content->pivot = {0.5f, 1};
        content->sizeDelta.x = 0;
        ApplyOffset();
    }
}

// Moves the children although it is const. With paddingTop 10, spacing 5 and heights 100 and 50,
// they land at y = -10 and -115. Setting both vertical anchors to 1 makes sizeDelta.y the full
// height, which the cursor relies on. Inactive children take no room.
void UiScrollView::StackChildren() const {
    UiRect* content = content_.Get();
    if (!content || !stack) return;
    float cursor = paddingTop;
    bool first = true;
    for (auto* child : content->Object().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        auto* rect = child->GetBehaviour<UiRect>();
        if (!rect) continue;
        if (!first) cursor += spacing;
        first = false;
        rect->anchorMin.y = rect->anchorMax.y = 1;
        rect->pivot.y = 1;
        child->localPosition.y = -cursor;
        cursor += rect->sizeDelta.y;
    }
}

float UiScrollView::ContentHeight() const {
    UiRect* content = content_.Get();
    if (!content) return 0;
    StackChildren();
    // Children are measured against a content box of no height hanging from y = 0, so anything below
    // the top has a negative y; the content must reach the lowest bottom edge.
    UiBox top{0, 0, 1000, 0};
    // Starting at 0 keeps the height from going negative when the children all lie above the top
    // edge.
    float lowest = 0;
    bool any = false;
    for (auto* child : content->Object().Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        auto* rect = child->GetBehaviour<UiRect>();
        if (!rect) continue;
        lowest = std::min(lowest, rect->LayoutIn(top).y0);
        any = true;
    }
    if (!any) return paddingTop + paddingBottom;
    return -lowest + paddingBottom;
}

float UiScrollView::ViewportHeight() const {
    // Negative means no layout pass has run yet, so the height is measured through the canvas
    // instead.
    if (viewportHeight_ >= 0) return viewportHeight_;
    UiRect* viewport = viewport_.Get();
    return viewport ? viewport->ComputeCanvasBox().Height() : 0;
}

// Content of 1500 in a viewport of 1000 gives 500; content that fits gives 0, never a negative
// range for the clamp.
float UiScrollView::MaxOffset() const { return std::max(0.0f, ContentHeight() - ViewportHeight()); }

float UiScrollView::ClampOffset(float offset) const { return std::clamp(offset, 0.0f, MaxOffset()); }

void UiScrollView::SetScrollOffset(float offset) {
    offset_ = ClampOffset(offset);
    velocity_ = 0;
    ApplyOffset();
}

float UiScrollView::NormalizedPosition() const {
    float max = MaxOffset();
    // Content that fits counts as being at the top, which also avoids dividing by zero.
    return max <= 0 ? 1.0f : 1.0f - offset_ / max;
}

void UiScrollView::SetNormalizedPosition(float position) { SetScrollOffset((1.0f - std::clamp(position, 0.0f, 1.0f)) * MaxOffset()); }

void UiScrollView::ApplyOffset() {
    if (auto* content = content_.Get()) content->Object().localPosition = {0, offset_};
}

void UiScrollView::PrepareLayout(const UiBox& layoutBox) {
    UiRect* viewport = viewport_.Get();
    UiRect* content = content_.Get();
    if (!viewport || !content) return;
    // Set before the clamp below, which reads it through MaxOffset. Clamping again pulls the
    // offset back when the content has shrunk.
    viewportHeight_ = viewport->LayoutIn(layoutBox).Height();
    content->sizeDelta.y = ContentHeight();
    offset_ = ClampOffset(offset_);
    ApplyOffset();
}

void UiScrollView::OnPointerDown(Vec2 position) {
    dragging_ = true;
    dragStartY_ = position.y;
    dragStartOffset_ = offset_;
    // Otherwise the first Update of the drag would take earlier scrolling for finger speed.
    lastFrameOffset_ = offset_;
    velocity_ = 0;
}

void UiScrollView::OnPointerDrag(Vec2 position) {
    if (!dragging_) return;
    // Dragging the finger up (canvas y grows) pulls the content up, revealing what lies below.
    offset_ = ClampOffset(dragStartOffset_ + (position.y - dragStartY_));
    ApplyOffset();
}

void UiScrollView::OnPointerUp(Vec2 position, bool inside) {
    dragging_ = false;
    // With inertia the measured speed stays, and Update glides on from it.
    if (!inertia) velocity_ = 0;
}

void UiScrollView::OnPointerCancel() {
    dragging_ = false;
    velocity_ = 0;
}

void UiScrollView::Update(float dt) {
    if (dt <= 0) return;
    if (dragging_) {
        float frameVelocity = (offset_ - lastFrameOffset_) / dt;
        // Smooths the speed over frames: at dt = 0.02 it moves 20% of the way, so a drag at 1000
        // units per second reads 200 after one frame. From dt = 0.1 it takes the new value
        // outright.
        velocity_ += (frameVelocity - velocity_) * std::min(1.0f, dt * 10.0f);
        lastFrameOffset_ = offset_;
        return;
    }
    if (velocity_ == 0) return;
    float next = offset_ + velocity_ * dt;
    // The power of dt makes the decay per second, not per frame: at 0.135 the speed falls to 13.5%
    // after one second. A rate of 1 never slows.
    velocity_ *= std::pow(decelerationRate, dt);
    float clamped = ClampOffset(next);
    // Reaching either end, or falling below one unit per second, ends the glide.
    if (clamped != next || std::fabs(velocity_) < 1.0f) velocity_ = 0;
    offset_ = clamped;
    ApplyOffset();
}

}  // namespace fm
