#include "ui/ScreenBands.h"

#include <algorithm>

#include "engine/gfx/Camera.h"

namespace fm {

ScreenBands ScreenBands::ForScreen(int width, int height) {
    ScreenBands bands;
    if (width <= 0 || height <= 0) return bands;
    float scale = std::min(width / 1080.0f, height / 1920.0f);
    bands.canvasHeight = height / scale;
    // Only the length a tall screen has beyond 9:16 is given up, and no more than phones of that shape
    // cover: about 5.5 % of the height at the top and 4 % at the bottom.
    float extra = std::max(0.0f, bands.canvasHeight - 1920.0f);
    bands.safeTop = std::min(extra / 2, 0.055f * bands.canvasHeight);
    bands.safeBottom = std::min(extra / 2, 0.04f * bands.canvasHeight);
    return bands;
}

ScreenBands ScreenBands::Current() {
    const Camera& camera = Camera::Main();
    return ForScreen(camera.ScreenWidth(), camera.ScreenHeight());
}

}  // namespace fm
