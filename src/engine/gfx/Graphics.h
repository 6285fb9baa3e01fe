#pragma once
// Drawing calls on one SDL renderer in screen pixels: textures with tint and rotation, partial (filled)
// textures, plain rectangles, circles and rings, and a clip stack. Owns the picture and text caches.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/TextCache.h"
#include "engine/gfx/TextureCache.h"

namespace fm {

SDL_Color ToSdlColor(Color c);

class Graphics {
public:
    Graphics(SDL_Renderer* renderer, std::filesystem::path assetsDir);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    SDL_Renderer* Renderer() const { return renderer_; }
    TextureCache& Textures() { return *textures_; }
    TextCache& Texts() { return *texts_; }

    // Starts a frame: reads the output size and clears to `clear`.
    void Begin(Color clear);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // `angle` in degrees clockwise on screen, about the rectangle's centre.
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, float angle, bool flipX, bool flipY, Color tint);
    void DrawTextureRegion(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Color tint);
    // Triangles with texture coordinates; `texture` may be null for plain colour.
    void DrawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    void FillRect(const SDL_FRect& rect, Color color);
    // A disc (thickness <= 0) or a ring of the given line thickness, in pixels.
    void DrawCircle(Vec2 center, float radius, float thickness, Color color);
    // A soft-edged white disc texture, for particles without a picture.
    SDL_Texture* DiscTexture();

    // Clips drawing to the intersection of every pushed rectangle.
    void PushClip(const SDL_Rect& rect);
    void PopClip();

private:
    void ApplyClip();

    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    SDL_Texture* disc_ = nullptr;
    std::vector<SDL_Rect> clips_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace fm
