#pragma once
// The keyboard focus: one widget a key acts on, for players who drive the menus from the keyboard.
// It moves only among the widgets a touch could reach now (an interactable button, toggle or slider whose
// centre is not covered by another widget; inside a scroll view, any item while the view itself is
// uncovered), within the scope the game sets (its open menus). Tab and Shift+Tab go through them in
// reading order, top row first and left to right in a row, wrapping round; the arrows go to the nearest
// one in their direction. The first key shows the focus on the first widget in reading order; a touch
// hides it again. Press acts on the focused widget as a tap would; on a slider, Left and Right change
// its value instead of moving. The focus is drawn as a ring around the widget, outside it, white beside
// black, so one of the two stands out against any colour behind it (a contrast of at least 4.5:1).
#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/widgets/UiBox.h"

namespace fm {

class UiSelectable;
class UiSystem;
struct UiDrawContext;

class UiFocus {
public:
    enum class Move { Next, Previous, Up, Down, Left, Right };

    static constexpr float kRingGap = 4.0f;    // canvas units between the widget and the ring
    static constexpr float kRingWidth = 5.0f;  // each of the ring's two bands

    // Only widgets this accepts take the focus (all, when it is not set).
    void SetScope(std::function<bool(const UiSelectable&)> scope) { scope_ = std::move(scope); }

    void MoveFocus(UiSystem& ui, Scene& scene, Move move);
    // Acts on the focused widget as a tap would; false when no focus is shown.
    bool Press(UiSystem& ui, Scene& scene);
    // A tap at the widget's centre, as a finger makes it: down, then up inside.
    static void Tap(UiSelectable& widget);
    // A touch began: the focus is hidden until the next key.
    void Hide() { shown_ = false; }

    // The shown focus, or null; a focused widget that can no longer be reached (its menu closed) hands the
    // focus to the first one that can.
    UiSelectable* Focused(UiSystem& ui, Scene& scene);
    void Draw(UiSystem& ui, Scene& scene, UiDrawContext& context);

    // The reachable widgets in reading order (as of the last layout).
    std::vector<UiSelectable*> Reachable(UiSystem& ui, Scene& scene) const;

private:
    bool IsReachable(UiSystem& ui, Scene& scene, UiSelectable& widget) const;
    void Focus(UiSystem& ui, UiSelectable* widget);

    std::function<bool(const UiSelectable&)> scope_;
    Ref<UiSelectable> focused_;
    bool shown_ = false;
};

}  // namespace fm
