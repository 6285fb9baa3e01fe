/*
 * Decides which widget the keyboard acts on, moves that focus, and draws its ring. Reachable lays
 * out the UI, gathers widgets from the canvases, keeps those IsReachable accepts and sorts them in
 * reading order. MoveFocus, Press and Draw all start from Focused, which checks the current widget
 * again and replaces it when it can no longer be reached, so even drawing may move the focus.
 * Changes of focus go through Focus, which also scrolls the widget into view.
 */
#include "engine/widgets/UiFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/gfx/Graphics.h"
#include "engine/widgets/UiCanvas.h"
#include "engine/widgets/UiGraphic.h"
#include "engine/widgets/UiRect.h"
#include "engine/widgets/UiScrollView.h"
#include "engine/widgets/UiSelectable.h"
#include "engine/widgets/UiSlider.h"
#include "engine/widgets/UiSystem.h"

namespace fm {
namespace {

constexpr float kSliderStep = 0.1f;

// Null for a widget without a UiRect. Widgets that passed IsReachable have one, so the sorting,
// arrow and drawing code dereferences the result unchecked.
const UiBox* BoxOf(const UiSelectable& widget) {
    const UiRect* rect = widget.Object().GetBehaviour<UiRect>();
    return rect ? &rect->CanvasBox() : nullptr;
}

// An object counts as inside itself.
bool IsInside(const GameObject* object, const GameObject* ancestor) {
    for (const GameObject* o = object; o; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

void CollectWidgets(GameObject* object, std::vector<UiSelectable*>& out) {
    // An inactive or destroyed object hides its whole subtree. Scroll views are not collected
    // themselves, but the widgets in them are.
    if (!object->ActiveSelf() || object->IsDestroyed()) return;
    for (auto& b : object->Behaviours())
        if (auto* s = BehaviourCast<UiSelectable>(b.get()); s && s->IsActiveAndEnabled() && s->Interactable() &&
                                                            !BehaviourCast<UiScrollView>(b.get()))
            out.push_back(s);
    for (auto* child : object->Children()) CollectWidgets(child, out);
}

// Rows from the top (the canvas' y points up), left to right within a row: two widgets share a row when
// their centres are closer in height than half the smaller one.
void SortInReadingOrder(std::vector<UiSelectable*>& widgets) {
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](UiSelectable* a, UiSelectable* b) { return BoxOf(*a)->Center().y > BoxOf(*b)->Center().y; });
    for (size_t row = 0; row < widgets.size();) {
        const UiBox& first = *BoxOf(*widgets[row]);
        size_t end = row + 1;
        while (end < widgets.size()) {
            const UiBox& next = *BoxOf(*widgets[end]);
            // Measured from the row's first widget, not the previous one, so a slanting line
            // cannot grow into one row. With heights of 100 and centres at 500, 460 and 430, the
            // second joins (40 apart) and the third starts a new row (70 is over 50).
            if (first.Center().y - next.Center().y > std::min(first.Height(), next.Height()) / 2) break;
            ++end;
        }
        std::stable_sort(widgets.begin() + static_cast<long>(row), widgets.begin() + static_cast<long>(end),
                         [](UiSelectable* a, UiSelectable* b) { return BoxOf(*a)->Center().x < BoxOf(*b)->Center().x; });
        row = end;
    }
}

// Moves a scroll view so that a widget in it is wholly inside its viewport; the boxes are laid out anew
// before they are read again.
void ScrollIntoView(UiSystem& ui, UiSelectable& widget) {
    // The search starts at the parent, so a widget that handles drags itself is not found as its
    // own container.
    auto* scroll = dynamic_cast<UiScrollView*>(UiSystem::DragHandlerAbove(widget.Object().Parent()));
    const UiBox* box = BoxOf(widget);
    if (!scroll || !box || !scroll->Viewport()) return;
    const UiBox& view = scroll->Viewport()->CanvasBox();
    constexpr float kMargin = 16.0f;
    // A larger offset moves the content up. An item whose bottom is at 80 in a view starting at
    // 100 adds 20 + 16 = 36. An item sticking out at both ends is aligned by its bottom.
    if (box->y0 < view.y0) scroll->SetScrollOffset(scroll->ScrollOffset() + (view.y0 - box->y0) + kMargin);
    else if (box->y1 > view.y1) scroll->SetScrollOffset(scroll->ScrollOffset() - (box->y1 - view.y1) - kMargin);
    else return;
    ui.InvalidateLayout();
}

}  // namespace

bool UiFocus::IsReachable(UiSystem& ui, Scene& scene, UiSelectable& widget) const {
    if (!widget.IsActiveAndEnabled() || !widget.Interactable() || widget.Object().IsDestroyed()) return false;
    if (scope_ && !scope_(widget)) return false;
    const UiRect* rect = widget.Object().GetBehaviour<UiRect>();
    if (!rect || rect->CanvasBox().Width() < 1 || rect->CanvasBox().Height() < 1) return false;
    UiBox shown = rect->CanvasBox().Intersect(rect->VisibleRegion());
    if (shown.Width() >= 1 && shown.Height() >= 1) {
        // The probe goes to the centre of the part that shows, so a half clipped widget is not
        // tested at a hidden point. The object hit may be another one, such as a child, as long as
        // its touches go to this widget.
        GameObject* hit = ui.HitTest(scene, shown.Center());
        if (hit && UiSystem::HandlerOf(hit) == &widget) return true;
    }
    // An item scrolled out of its list is reached through the list, as a finger would drag it in.
    auto* scroll = dynamic_cast<UiScrollView*>(UiSystem::DragHandlerAbove(widget.Object().Parent()));
    if (!scroll || !scroll->Viewport()) return false;
    const UiRect* view = scroll->Viewport();
    UiBox viewShown = view->CanvasBox().Intersect(view->VisibleRegion());
    if (viewShown.Width() < 1 || viewShown.Height() < 1) return false;
    // One probe at the middle of the visible viewport stands for the whole list: a hit outside the
    // scroll view's subtree means something covers it.
    GameObject* hit = ui.HitTest(scene, viewShown.Center());
    return hit && IsInside(hit, &scroll->Object());
}

std::vector<UiSelectable*> UiFocus::Reachable(UiSystem& ui, Scene& scene) const {
    ui.EnsureLayout(scene);
    std::vector<UiSelectable*> all;
    for (UiCanvas* canvas : ui.Canvases(scene)) CollectWidgets(&canvas->Object(), all);
    std::vector<UiSelectable*> reachable;
    for (UiSelectable* w : all)
        if (IsReachable(ui, scene, *w)) reachable.push_back(w);
    SortInReadingOrder(reachable);
    return reachable;
}

void UiFocus::Focus(UiSystem& ui, UiSelectable* widget) {
    // Focusing the same widget again neither logs nor scrolls, so a list the player has moved is
    // not pulled back.
    if (widget == focused_.Get()) return;
    focused_.Reset(widget);
    if (!widget) return;
    Log::Info("keyboard focus: {}", widget->Object().Name());
    ScrollIntoView(ui, *widget);
}

UiSelectable* UiFocus::Focused(UiSystem& ui, Scene& scene) {
    if (!shown_) return nullptr;
    UiSelectable* focused = focused_.Get();
    ui.EnsureLayout(scene);
    if (focused && IsReachable(ui, scene, *focused)) return focused;
    auto reachable = Reachable(ui, scene);
    // With nothing reachable the focus becomes null but shown_ stays set, so it returns by itself
    // once a widget can be reached.
    Focus(ui, reachable.empty() ? nullptr : reachable.front());
    return focused_.Get();
}

void UiFocus::MoveFocus(UiSystem& ui, Scene& scene, Move move) {
    bool wasShown = shown_;
    // Set before asking Focused, which returns null while the focus is hidden. Hide keeps
    // focused_, so the first key brings back the earlier widget if it is still reachable.
    shown_ = true;
    UiSelectable* from = Focused(ui, scene);
    if (!from) return;
    if (!wasShown) return;  // the first key only shows where the focus is
    if (auto* slider = dynamic_cast<UiSlider*>(from); slider && (move == Move::Left || move == Move::Right)) {
        // The value stays within 0 to 1: a step right from 0.95 ends at 1. Up, Down, Next and
        // Previous still leave the slider.
        slider->SetValue(std::clamp(slider->Value() + (move == Move::Right ? kSliderStep : -kSliderStep), 0.0f, 1.0f));
        return;
    }
    auto reachable = Reachable(ui, scene);
    auto at = std::find(reachable.begin(), reachable.end(), from);
    if (at == reachable.end()) return;
    if (move == Move::Next || move == Move::Previous) {
        long n = static_cast<long>(reachable.size()), i = at - reachable.begin();
        // Adding n - 1 steps back without a negative operand, whose remainder would be negative in
        // C++. With five widgets, Previous from 0 gives 4 % 5 = 4 and Next from 4 gives 5 % 5 = 0.
        Focus(ui, reachable[static_cast<size_t>((i + (move == Move::Next ? 1 : n - 1)) % n)]);
        return;
    }
    // The nearest widget in the arrow's direction, a step across counting twice a step along.
    Vec2 c = BoxOf(*from)->Center();
    UiSelectable* best = nullptr;
    float bestScore = 0;
    for (UiSelectable* w : reachable) {
        if (w == from) continue;
        Vec2 d = BoxOf(*w)->Center() - c;
        float along = move == Move::Up ? d.y : move == Move::Down ? -d.y : move == Move::Right ? d.x : -d.x;
        float across = (move == Move::Up || move == Move::Down) ? std::fabs(d.x) : std::fabs(d.y);
        // Drops widgets behind or level with the focused one.
        if (along < 1) continue;
        // For Right, a widget 100 along and 10 across scores 120 and beats one 60 along and 50
        // across, which scores 160. On a tie the earlier in reading order wins.
        float score = along + 2 * across;
        if (!best || score < bestScore) best = w, bestScore = score;
    }
    if (best) Focus(ui, best);
}

bool UiFocus::Press(UiSystem& ui, Scene& scene) {
    UiSelectable* focused = Focused(ui, scene);
    // A focused slider ignores the press but still returns true, since a focus is shown.
    if (!focused || dynamic_cast<UiSlider*>(focused)) return focused != nullptr;
    Tap(*focused);
    return true;
}

// Makes no check that the widget can be reached; Press gets that from Focused.
void UiFocus::Tap(UiSelectable& widget) {
    const UiBox* box = BoxOf(widget);
    Vec2 c = box ? box->Center() : Vec2{};
    widget.PointerDown(c);
    widget.PointerUp(c, true);
}

void UiFocus::Draw(UiSystem& ui, Scene& scene, UiDrawContext& context) {
    UiSelectable* focused = Focused(ui, scene);
    if (!focused) return;
    const UiBox& box = *BoxOf(*focused);
    // The minimums keep the ring and its gap visible at small scales: at 0.25 a band of 5 units
    // rounds to 1 pixel and is raised to 2.
    float band = std::max(2.0f, std::round(kRingWidth * context.scale));
    float gap = std::max(1.0f, std::round(kRingGap * context.scale));
    float x = std::floor(context.Left(box)), y = std::floor(context.Top(box));
    float w = std::ceil(box.Width() * context.scale), h = std::ceil(box.Height() * context.scale);
    // Draws four strips around the box, with inset as the distance to their inner edge. The side
    // strips stop short of the top and bottom ones, so the corners are not painted twice.
    auto frame = [&](float inset, float thickness, Color color) {
        float fx = x - inset - thickness, fy = y - inset - thickness;
        float fw = w + 2 * (inset + thickness), fh = h + 2 * (inset + thickness);
        context.graphics.FillRect({fx, fy, fw, thickness}, color);
        context.graphics.FillRect({fx, fy + fh - thickness, fw, thickness}, color);
        context.graphics.FillRect({fx, fy + thickness, thickness, fh - 2 * thickness}, color);
        context.graphics.FillRect({fx + fw - thickness, fy + thickness, thickness, fh - 2 * thickness}, color);
    };
    frame(gap, band, Color{1, 1, 1, 1});
    // Starts where the white band ends: at scale 1 white covers 4 to 9 pixels from the box and
    // black 9 to 14.
    frame(gap + band, band, Color{0, 0, 0, 1});
}

}  // namespace fm
