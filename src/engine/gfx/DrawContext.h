#pragma once
// What a world drawable needs to draw itself.
namespace fm {

class Camera;
class Graphics;

struct DrawContext {
    Graphics& graphics;
    const Camera& camera;
    // Pixel scale at which world pictures are rasterised: 100 natural units (SVG pixels) make one world unit.
    float worldPixelScale;
};

}  // namespace fm
