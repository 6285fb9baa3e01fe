#pragma once
// The root of a widget tree. Its box is the whole canvas: the 1080 x 1920 reference, extended along the
// longer side of a screen whose aspect is not 9:16 so that nothing is cut off and anchored widgets
// follow the real screen edges. Canvases draw after the world, in `sortingOrder` (then creation) order;
// the top-most canvas gets touches first.
#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace fm {

class UiCanvas : public Behaviour {
public:
    static constexpr float kReferenceWidth = 1080;
    static constexpr float kReferenceHeight = 1920;

    UiCanvas();
    ~UiCanvas() override;

    int sortingOrder = 0;
    uint64_t Sequence() const { return sequence_; }

    void ReadFields(JsonReader& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    static const std::vector<UiCanvas*>& Live();
    // The canvas size for the current screen (set by the presentation every frame).
    static Vec2 CanvasSize();
    static void SetCanvasSize(Vec2 size);
    static bool DrawsBefore(const UiCanvas* a, const UiCanvas* b);

private:
    void Unlist();
    uint64_t sequence_;
};

}  // namespace fm
