/*
 * Lays out, draws and hit tests the canvases of a scene and sends the first touch to the widget
 * under it. Layout walks each tree from the top and stores every visited box in its UiRect;
 * drawing and hit testing then read those boxes, so the layout has to be current before they run.
 * Drawing goes from back to front and hit testing in the reverse order, so the topmost object gets
 * the touch. Between calls, pressed_ remembers which widget holds the touch.
 */
#include "engine/widgets/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/gfx/Graphics.h"
#include "engine/input/Input.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiGraphic.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiSelectable.h"
#include "engine/widgets/UiText.h"

namespace fm {

// The smaller ratio is used, so the reference area fits and the canvas grows along the other axis.
// A 720 x 1600 screen gives min(0.667, 0.833) = 0.667 and a canvas of 1080 x 2400. Sizes below 1
// are raised to keep the scale above zero, since it is divided by.
void UiSystem::SetScreen(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
    scale_ = std::min(screenWidth_ / UiCanvas::kReferenceWidth, screenHeight_ / UiCanvas::kReferenceHeight);
    canvas_ = {screenWidth_ / scale_, screenHeight_ / scale_};
    UiCanvas::SetCanvasSize(canvas_);
}

Vec2 UiSystem::ScreenToCanvas(Vec2 s) const { return {s.x / scale_, (screenHeight_ - s.y) / scale_}; }
Vec2 UiSystem::CanvasToScreen(Vec2 c) const { return {c.x * scale_, screenHeight_ - c.y * scale_}; }

std::vector<UiCanvas*> UiSystem::Canvases(const Scene& scene) const {
    std::vector<UiCanvas*> out;
    for (auto* c : UiCanvas::Live())
        if (&c->Object().GetScene() == &scene && c->IsActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), UiCanvas::DrawsBefore);
    return out;
}

// Counts inactive canvases too, unlike Canvases.
bool UiSystem::HasCanvases(const Scene& scene) const {
    for (auto* c : UiCanvas::Live())
        if (&c->Object().GetScene() == &scene) return true;
    return false;
}

UiSelectable* UiSystem::Pressed() const { return pressed_.Get(); }

void UiSystem::Layout(Scene& scene) {
    layoutValid_ = true;
    UiBox full{0, 0, canvas_.x, canvas_.y};
    for (auto* canvas : Canvases(scene)) LayoutNode(&canvas->Object(), full, {1, 1}, {0, 0}, full);
}

// Layout boxes stay unscaled; s and off carry the parents' scaling, with canvas point = layout
// point * s + off. An object without a UiRect passes its parent's box on to its children.
void UiSystem::LayoutNode(GameObject* o, const UiBox& parentLayout, Vec2 s, Vec2 off, const UiBox& visible) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return;
    UiBox layout = parentLayout;
    UiBox childVisible = visible;
    UiRect* rect = o->GetBehaviour<UiCanvas>() ? nullptr : o->GetBehaviour<UiRect>();
    if (rect) {
        layout = rect->LayoutIn(parentLayout);
        if (auto* text = o->GetBehaviour<UiText>(); text && (text->fitWidth || text->fitHeight)) {
            // Fitting needs the width from the first layout and may change the rect, so the box is
            // computed again.
            text->FitRect(*rect, layout.Width());
            layout = rect->LayoutIn(parentLayout);
        }
        if (auto* scroll = o->GetBehaviour<UiScrollView>()) scroll->PrepareLayout(layout);
        Vec2 c{layout.x0 + rect->pivot.x * layout.Width(), layout.y0 + rect->pivot.y * layout.Height()};
        Vec2 k = o->localScale;
        // Chosen so that the pivot stays put under scaling, and computed before s changes because
        // it needs the parent's s. With the pivot at 200, a scale of 2 and no parent scaling, off
        // is -200: the pivot maps to 400 - 200 = 200 and an edge at 150 to 100.
        off = {(c.x - c.x * k.x) * s.x + off.x, (c.y - c.y * k.y) * s.y + off.y};
        s = {s.x * k.x, s.y * k.y};
        UiBox box{layout.x0 * s.x + off.x, layout.y0 * s.y + off.y, layout.x1 * s.x + off.x, layout.y1 * s.y + off.y};
        // A negative scale mirrors the box, and Contains and Intersect need ordered edges.
        if (box.x1 < box.x0) std::swap(box.x0, box.x1);
        if (box.y1 < box.y0) std::swap(box.y0, box.y1);
        rect->SetComputed(layout, box, visible);
        if (rect->clipChildren) childVisible = visible.Intersect(box);
    }
    for (auto* child : o->Children()) LayoutNode(child, layout, s, off, childVisible);
}

void UiSystem::Draw(Graphics& graphics, Scene& scene) {
    UiDrawContext context{graphics, scale_, static_cast<float>(screenHeight_)};
    UiBox full{0, 0, canvas_.x, canvas_.y};
    for (auto* canvas : Canvases(scene)) DrawNode(&canvas->Object(), context, full);
    focus_.Draw(*this, scene, context);
}

bool UiSystem::Scroll(Scene& scene, Vec2 canvas, float notches) {
    EnsureLayout(scene);
    GameObject* hit = HitTest(scene, canvas);
    // Looks for the nearest widget that handles drags; if that is a slider, the cast fails and the
    // wheel does nothing.
    auto* scroll = hit ? dynamic_cast<UiScrollView*>(DragHandlerAbove(hit)) : nullptr;
    if (!scroll) return false;
    scroll->SetScrollOffset(scroll->ScrollOffset() - notches * kWheelStep);
    InvalidateLayout();
    return true;
}

void UiSystem::DrawNode(GameObject* o, UiDrawContext& context, const UiBox& parentBox) {
    if (!o->ActiveSelf() || o->IsDestroyed()) return;
    UiRect* rect = o->GetBehaviour<UiCanvas>() ? nullptr : o->GetBehaviour<UiRect>();
    const UiBox& box = rect ? rect->CanvasBox() : parentBox;
    for (auto& b : o->Behaviours())
        if (auto* g = BehaviourCast<UiGraphic>(b.get()); g && g->Enabled()) g->DrawUi(context, box);
    bool clip = rect && rect->clipChildren;
    if (clip) {
        // Rounded outwards so that partly covered pixels stay visible: edges at 10.4 and 50.2 give
        // a start of 10 and a width of 41. The object's own graphics were drawn before this clip
        // is pushed.
        float x = std::floor(context.Left(box)), y = std::floor(context.Top(box));
        float r = std::ceil(box.x1 * scale_), b = std::ceil(context.screenHeight - box.y0 * scale_);
        context.graphics.PushClip(SDL_Rect{ClampedPixels(x), ClampedPixels(y), ClampedPixels(r - x), ClampedPixels(b - y)});
    }
    for (auto* child : o->Children()) DrawNode(child, context, box);
    if (clip) context.graphics.PopClip();
}

GameObject* UiSystem::HitTest(Scene& scene, Vec2 point) const {
    UiBox full{0, 0, canvas_.x, canvas_.y};
    auto canvases = Canvases(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* hit = HitNode(&(*it)->Object(), point, full, full)) return hit;
    return nullptr;
}

GameObject* UiSystem::HitNode(GameObject* o, Vec2 p, const UiBox& parentBox, const UiBox& visible) const {
    if (!o->ActiveSelf() || o->IsDestroyed()) return nullptr;
    UiRect* rect = o->GetBehaviour<UiCanvas>() ? nullptr : o->GetBehaviour<UiRect>();
    const UiBox& box = rect ? rect->CanvasBox() : parentBox;
    UiBox childVisible = rect && rect->clipChildren ? visible.Intersect(box) : visible;
    // Children may reach beyond their parent's box, so they are tested even when the point lies
    // outside it, unless the parent clips.
    if (!rect || !rect->clipChildren || childVisible.Contains(p)) {
        const auto& children = o->Children();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (GameObject* hit = HitNode(*it, p, box, childVisible)) return hit;
    }
    if (!box.Contains(p) || !visible.Contains(p)) return nullptr;
    for (auto& b : o->Behaviours())
        if (auto* g = BehaviourCast<UiGraphic>(b.get()); g && g->Enabled() && g->raycastTarget) return o;
    return nullptr;
}

// A widget that is not interactable is returned as well, so the search does not go past it to one
// further up.
UiSelectable* UiSystem::HandlerOf(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        for (auto& b : o->Behaviours())
            if (auto* s = BehaviourCast<UiSelectable>(b.get()); s && s->IsActiveAndEnabled()) return s;
        if (o->GetBehaviour<UiCanvas>()) break;
    }
    return nullptr;
}

UiSelectable* UiSystem::DragHandlerAbove(GameObject* object) {
    for (GameObject* o = object; o; o = o->Parent()) {
        for (auto& b : o->Behaviours())
            if (auto* s = BehaviourCast<UiSelectable>(b.get()); s && s->IsActiveAndEnabled() && s->HandlesDrag() && s->Interactable())
                return s;
        if (o->GetBehaviour<UiCanvas>()) break;
    }
    return nullptr;
}

void UiSystem::RouteTouch(Input& input, Scene& scene) {
    if (!input.HasTouch()) return;
    const Touch& touch = input.FirstTouch();
    Vec2 p = ScreenToCanvas(touch.position);
    UiSelectable* pressed = pressed_.Get();
    // Only a new touch (hit testing) and a touch held by a widget read the boxes.
    if (touch.phase == TouchPhase::Began || pressed) EnsureLayout(scene);
    switch (touch.phase) {
        case TouchPhase::Began: {
            focus_.Hide();
            pressed_.Reset();
            dragging_ = false;
            GameObject* hit = HitTest(scene, p);
            // Any hit takes the touch from the game, even a plain image with no widget above it.
            input.SetTouchTakenByUi(hit != nullptr);
            if (!hit) return;
            UiSelectable* handler = HandlerOf(hit);
            if (!handler || !handler->Interactable()) return;
            pressed_.Reset(handler);
            pressStart_ = p;
            handler->PointerDown(p);
            return;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!pressed || touch.phase != TouchPhase::Moved) return;
            if (!dragging_ && Vec2::Distance(p, pressStart_) > kDragThreshold) {
                dragging_ = true;
                if (!pressed->HandlesDrag()) {
                    // The first widget is cancelled so that lifting the finger does not press it.
                    // The scroll view gets its press at the point where the touch began, so the
                    // distance already moved counts as scrolling.
                    if (UiSelectable* scroll = DragHandlerAbove(pressed->Object().Parent())) {
                        pressed->PointerCancel();
                        pressed_.Reset(scroll);
                        pressed = scroll;
                        scroll->PointerDown(pressStart_);
                    }
                }
            }
            pressed->PointerDrag(p);
            return;
        case TouchPhase::Ended:
            if (pressed) {
                const UiRect* rect = pressed->Object().GetBehaviour<UiRect>();
                bool inside = rect && rect->CanvasBox().Contains(p) && rect->VisibleRegion().Contains(p);
                // Cleared before the callback, which may run code that looks at Pressed().
                pressed_.Reset();
                pressed->PointerUp(p, inside);
            }
            return;
        case TouchPhase::Canceled:
            pressed_.Reset();
            if (pressed) pressed->PointerCancel();
            return;
    }
}

}  // namespace fm
