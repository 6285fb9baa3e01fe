#pragma once
// Something a widget draws in its box (an image, a text). `color` tints it (alpha too). A graphic with
// `raycastTarget` set takes the touches that land on it, so panels block what lies behind them.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/widgets/UiBox.h"

namespace fm {

class Graphics;

// Maps canvas units to screen pixels while the UI draws.
struct UiDrawContext {
    Graphics& graphics;
    float scale;          // screen pixels per canvas unit
    float screenHeight;   // screen pixels
    // Screen rectangle of a canvas box (the canvas' y points up, the screen's down).
    float Left(const UiBox& b) const { return b.x0 * scale; }
    float Top(const UiBox& b) const { return screenHeight - b.y1 * scale; }
};

class UiGraphic : public Behaviour {
public:
    Color color;
    bool raycastTarget = true;

    virtual void DrawUi(UiDrawContext& context, const UiBox& box) = 0;
    void ReadFields(JsonReader& fields) override;
};

}  // namespace fm
