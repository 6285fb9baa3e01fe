#pragma once
// Drawing calls on one SDL renderer in screen pixels: textures with tint and rotation, partial (filled)
// textures, plain rectangles, circles and rings, and a clip stack. Owns the picture and text caches.
// With the software renderer and its target surface at hand (SetSoftwareTarget), pictures are drawn from
// a bounded cache of pre-scaled, pre-tinted, pre-turned variants (TextureVariantCache) as plain 1:1
// blends straight into that surface (SoftwareCanvas): the same look, several times faster than SDL's
// own software paths. Turns are then rounded to whole degrees. Everything else goes through SDL.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/gfx/TextCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/gfx/TextureVariantCache.h"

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
    // The surface the software renderer draws into, once per frame before Begin (null: none known).
    // Pictures are blended into it directly when its format allows.
    void SetSoftwareTarget(SDL_Surface* target);
    // Null unless pictures are drawn from variants.
    TextureVariantCache* Variants() { return target_ ? variants_.get() : nullptr; }
    // Tests compare the look with and without variants.
    void SetVariantsEnabled(bool enabled);

    // Starts a frame: reads the output size and clears to `clear`.
    void Begin(Color clear);
    int Width() const { return width_; }
    int Height() const { return height_; }

    // `angle` in degrees clockwise on screen, about the rectangle's centre.
    void DrawTexture(const Texture& texture, const SDL_FRect& dst, float angle, bool flipX, bool flipY, Color tint);
    // The same for a texture without kept pixels (always SDL's own path).
    void DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, float angle, bool flipX, bool flipY, Color tint);
    // `src` in the texture's pixels.
    void DrawTextureRegion(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, Color tint);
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
    bool DrawVariant(const Texture& texture, const SDL_FRect& dst, float angle, int flips, SDL_Color tint);
    // The visible part of the screen: the current clip, or the whole output.
    SDL_Rect VisibleRect() const;

    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<TextureVariantCache> variants_;
    SDL_Surface* target_ = nullptr;
    bool software_ = false;
    SDL_Texture* disc_ = nullptr;
    std::vector<SDL_Rect> clips_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace fm
