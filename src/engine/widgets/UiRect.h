#pragma once
// The layout box of a UI object, as anchors and a pivot in its parent's box (the canvas for a top-level
// widget). Its position relative to the anchors is the object's localPosition (canvas units, y up), so
// code that moves a widget by its local position moves it on the canvas; the object's localScale scales
// the box and its children about the pivot.
//   anchorMin/anchorMax - fractions of the parent box; equal anchors pin a point, different ones stretch
//   sizeDelta           - size added to the anchored span (the plain size when the anchors are equal)
//   pivot               - the point of the box that sits at the position, as fractions of the box
//   clipChildren        - children draw and take touches only inside this box (scroll view viewports)
// Template fields: anchorMin, anchorMax, anchor (both at once), pivot, size, pos, clip.
#include <optional>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/widgets/UiBox.h"

namespace fm {

class UiRect : public Behaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    bool clipChildren = false;

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    // Stretches over the whole parent box.
    void Stretch();

    // This box inside `parent`, before any scale.
    UiBox LayoutIn(const UiBox& parent) const;

    // The box on the canvas as the last layout pass found it (after the parents' scales).
    const UiBox& CanvasBox() const { return canvasBox_; }
    // The region where this object can be seen and touched (its parents' clips); set by the layout pass.
    const UiBox& VisibleRegion() const { return visible_; }
    // Width and height from the last layout pass, in canvas units before scale.
    float Width() const { return layoutBox_.Width(); }
    float Height() const { return layoutBox_.Height(); }

    // Computes the box now by walking up to the canvas (for code that needs it before the next pass).
    UiBox ComputeCanvasBox() const;

    void ReadFields(JsonReader& fields) override;
    void Awake() override;

    // Set by the layout pass.
    void SetComputed(const UiBox& layout, const UiBox& canvas, const UiBox& visible) {
        layoutBox_ = layout;
        canvasBox_ = canvas;
        visible_ = visible;
    }

private:
    std::optional<Vec2> pendingPosition_;  // a template's "pos", applied once the object exists
    UiBox layoutBox_;
    UiBox canvasBox_;
    UiBox visible_;
};

}  // namespace fm
