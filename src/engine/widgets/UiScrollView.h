#pragma once
// A vertical scroll view: a "Viewport" child (which clips) holding a "Content" child. The content is
// as tall as its children need (with `stack`, the children are also placed top-down with `spacing`)
// and is moved by dragging; released, it glides on (`inertia`) and slows by `decelerationRate` per
// second. The scroll offset runs from 0 (top of the content at the top of the viewport) to
// MaxOffset() (bottom at the bottom) and is always kept inside that range.
// Template fields: stack, spacing, paddingTop, paddingBottom, inertia, decelerationRate.
#include "engine/Scene.h"
#include "engine/widgets/UiBox.h"
#include "engine/widgets/UiSelectable.h"

namespace fm {

class UiRect;

class UiScrollView : public UiSelectable {
public:
    bool stack = false;
    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    bool inertia = true;
    float decelerationRate = 0.135f;

    UiRect* Viewport() const { return viewport_.Get(); }
    UiRect* Content() const { return content_.Get(); }
    void SetParts(UiRect* viewport, UiRect* content);

    float ScrollOffset() const { return offset_; }
    void SetScrollOffset(float offset);
    float MaxOffset() const;
    float ContentHeight() const;
    float ViewportHeight() const;
    // 1 at the top, 0 at the bottom.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float position);
    void ScrollToTop() { SetScrollOffset(0); }
    void ScrollToBottom() { SetScrollOffset(MaxOffset()); }
    float Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }

    // Places the content for this frame inside the scroll view's layout box (the layout pass calls this).
    void PrepareLayout(const UiBox& layoutBox);

    bool HandlesDrag() const override { return true; }
    void ReadFields(JsonReader& fields) override;
    void Awake() override;
    void Update(float dt) override;

protected:
    void OnPointerDown(Vec2 position) override;
    void OnPointerDrag(Vec2 position) override;
    void OnPointerUp(Vec2 position, bool inside) override;
    void OnPointerCancel() override;

private:
    void StackChildren() const;
    float ClampOffset(float offset) const;
    void ApplyOffset();

    Ref<UiRect> viewport_;
    Ref<UiRect> content_;
    float offset_ = 0;
    float velocity_ = 0;
    float viewportHeight_ = -1;  // from the last layout pass; -1 before it
    bool dragging_ = false;
    float dragStartY_ = 0;
    float dragStartOffset_ = 0;
    float lastFrameOffset_ = 0;
};

}  // namespace fm
