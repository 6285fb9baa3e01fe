#pragma once
// An axis-aligned box on the UI canvas: canvas units (the 1080 x 1920 reference), y up.
#include <algorithm>

#include "engine/Math.h"

namespace fm {

struct UiBox {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Height() const { return y1 - y0; }
    Vec2 Center() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    bool Contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
    UiBox Intersect(const UiBox& o) const {
        UiBox r{std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
        if (r.x1 < r.x0) r.x1 = r.x0;
        if (r.y1 < r.y0) r.y1 = r.y0;
        return r;
    }
};

}  // namespace fm
