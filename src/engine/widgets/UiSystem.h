#pragma once
// Lays out, draws and routes the touch to the widget trees under every UiCanvas.
// Canvas scaling: the 1080 x 1920 reference canvas is fitted into the screen (scale = the smaller of
// width/1080 and height/1920) and extended along the other side, so on a screen that is not 9:16 the
// canvas grows (never crops) and widgets anchored to an edge stay on that edge.
// Layout runs before a touch is routed and before drawing, never more than once a frame for the touch,
// so a headless frame with no touch on the UI and nothing to draw lays out nothing. Boxes read between
// passes (CanvasBox) are those of the last pass; UiRect::ComputeCanvasBox works one out at once.
// Touch routing: when the first touch begins, the top-most graphic with raycastTarget under it (the
// last drawn wins; clipped parts do not count) takes the touch for the UI - Input::TouchTakenByUi()
// then tells game code to leave it alone. The nearest widget (UiSelectable) on that graphic or above it
// is pressed; it gets the drags and the release. A drag that starts on a widget that does not drag
// itself (a button in a list) is handed to the enclosing scroll view and the button is not clicked.
// The mouse wheel scrolls the scroll view under the pointer. The keyboard focus is UiFocus's, drawn over
// everything.
#include <vector>

#include "engine/Math.h"
#include "engine/Scene.h"
#include "engine/widgets/UiBox.h"
#include "engine/widgets/UiFocus.h"

namespace fm {

class Graphics;
class Input;
class UiCanvas;
class UiSelectable;
struct UiDrawContext;

class UiSystem {
public:
    static constexpr float kDragThreshold = 20.0f;  // canvas units a touch moves before it is a drag

    // Output size in pixels; sets the canvas size and scale.
    void SetScreen(int width, int height);
    float Scale() const { return scale_; }
    Vec2 CanvasSize() const { return canvas_; }
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

    // Lays out every canvas now.
    void Layout(Scene& scene);
    // The layout of the last pass no longer holds (a new frame began); the next pass runs when
    // something needs the boxes - a touch to route, or drawing - instead of on every frame.
    void InvalidateLayout() { layoutValid_ = false; }
    void EnsureLayout(Scene& scene) {
        if (!layoutValid_) Layout(scene);
    }
    // The object of the top-most touchable graphic at a canvas point (as of the last layout), or null.
    GameObject* HitTest(Scene& scene, Vec2 canvas) const;
    void RouteTouch(Input& input, Scene& scene);
    void Draw(Graphics& graphics, Scene& scene);
    // The wheel turned `notches` (positive: away from the player, which moves the list down to its top)
    // with the pointer at a canvas point; false when no scroll view lies under it.
    bool Scroll(Scene& scene, Vec2 canvas, float notches);
    static constexpr float kWheelStep = 120.0f;  // canvas units a notch scrolls

    UiFocus& Focus() { return focus_; }

    // The widget a touch on `hit` presses: the nearest one on it or above it.
    static UiSelectable* HandlerOf(GameObject* hit);
    // The nearest widget on `object` or above it that takes drags itself (a scroll view, a slider).
    static UiSelectable* DragHandlerAbove(GameObject* object);

    bool HasCanvases(const Scene& scene) const;
    UiSelectable* Pressed() const;

private:
    friend class UiFocus;
    std::vector<UiCanvas*> Canvases(const Scene& scene) const;
    void LayoutNode(GameObject* object, const UiBox& parentLayout, Vec2 scale, Vec2 offset, const UiBox& visible);
    void DrawNode(GameObject* object, UiDrawContext& context, const UiBox& parentBox);
    GameObject* HitNode(GameObject* object, Vec2 point, const UiBox& parentBox, const UiBox& visible) const;

    int screenWidth_ = 540;
    int screenHeight_ = 960;
    float scale_ = 0.5f;
    Vec2 canvas_{1080, 1920};
    Ref<UiSelectable> pressed_;
    Vec2 pressStart_;
    bool dragging_ = false;
    bool layoutValid_ = false;
    UiFocus focus_;
};

}  // namespace fm
