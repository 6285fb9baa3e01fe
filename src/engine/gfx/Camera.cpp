/*
 * Converts points between world, viewport and screen space, with the viewport as the middle step
 * and the y axis flipped between viewport and screen.
 */
#include "engine/gfx/Camera.h"

#include <algorithm>

#include "engine/App.h"
#include "engine/gfx/PresentationModule.h"

namespace fm {

Camera& Camera::Main() {
    if (App::HasCurrent())
        if (auto* module = App::Current().GetModule<PresentationModule>()) return module->GetCamera();
    static Camera fallback;
    return fallback;
}

void Camera::SetScreenSize(int width, int height) {
    // At least one pixel each way, so that Aspect and ScreenToViewport never divide by zero.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

Vec2 Camera::WorldToViewport(Vec2 world) const {
    // With the defaults, world y 8 gives 8 / 16 + 0.5 = 1, the top edge, which ViewportToScreen
    // turns into pixel row 0.
    return {(world.x - position.x) / ViewWidth() + 0.5f, (world.y - position.y) / ViewHeight() + 0.5f};
}

Vec2 Camera::ViewportToWorld(Vec2 viewport) const {
    return {position.x + (viewport.x - 0.5f) * ViewWidth(), position.y + (viewport.y - 0.5f) * ViewHeight()};
}

Vec2 Camera::ViewportToScreen(Vec2 viewport) const {
    return {viewport.x * static_cast<float>(width_), (1.0f - viewport.y) * static_cast<float>(height_)};
}

Vec2 Camera::ScreenToViewport(Vec2 screen) const {
    return {screen.x / static_cast<float>(width_), 1.0f - screen.y / static_cast<float>(height_)};
}

}  // namespace fm
