#pragma once
// Drawing calls on one SDL renderer in screen pixels: textures with tint and rotation, partial (filled)
// textures, plain rectangles, circles and rings, and a clip stack. Owns the picture and text caches.
// With the software renderer and its target surface at hand (SetSoftwareTarget), pictures are drawn from
// a bounded cache of pre-scaled, pre-tinted, pre-turned variants (TextureVariantCache) as plain 1:1
// blends straight into that surface (SoftwareCanvas): the same look, several times faster than SDL's
// own software paths. Turns are then rounded to whole degrees. Everything else goes through SDL.
#include <SDL.h>

#include <cstdint>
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

    // The part of the output drawn into (a letterboxed screen), whose size Width and Height then report;
    // nullptr: all of it. The renderer's own viewport is set by its owner.
    void SetViewport(const SDL_Rect* viewport);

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
    // The `share` (0..1) of a ring, from the top clockwise as the screen shows it (a life running down).
    void DrawArc(Vec2 center, float radius, float thickness, float share, Color color);
    // A soft-edged white disc texture, for particles without a picture.
    SDL_Texture* DiscTexture();

    // A signature pass: between BeginSignature and EndSignature every call above only records what it
    // would draw (a hash of its inputs and the pixels it may touch), and nothing is drawn. Comparing two
    // frames' records tells a window which parts of the screen changed.
    struct DrawRecord {
        uint64_t hash = 0;
        SDL_Rect bounds{};  // empty for a clip change, which is compared by its hash alone
        bool coversScreen = false;  // an opaque picture over the whole screen: nothing before it shows
    };
    void BeginSignature();
    const std::vector<DrawRecord>& EndSignature();
    // Starts a frame that redraws only `regions` (each cleared to `clear`, or copied from the backdrop
    // while the first drawn call is past it); the rest of the target is kept. One pass over the frame
    // draws every region: each call is drawn once per region, clipped to it.
    void BeginRegions(Color clear, const std::vector<SDL_Rect>& regions);

    // The backdrop: the picture of a frame's first draw calls (those that have not changed for a while,
    // under everything that moves), kept so that a redrawn region starts as one copy of it instead of
    // drawing those calls again. Calls are counted in the order of the signature's records, Begin being 0.
    // Passes after SetDrawnCalls draw only the calls in [first, end).
    void SetDrawnCalls(size_t first, size_t end = SIZE_MAX);
    // Keeps the software target's pixels as the backdrop; false when there is no software target.
    bool KeepBackdrop();
    void DropBackdrop();

    // Clips drawing to the intersection of every pushed rectangle.
    void PushClip(const SDL_Rect& rect);
    void PopClip();

private:
    void ApplyClip();
    // Runs `draw` once for every redrawn region with the clip narrowed to it, or once when the whole
    // frame is drawn.
    template <class F>
    void EachRegion(F&& draw) {
        if (regions_.empty()) return draw();
        for (const SDL_Rect& r : regions_) {
            region_ = &r;
            ApplyClip();
            draw();
        }
        region_ = nullptr;
    }
    // Every draw call starts with this: true when the caller draws nothing, because a signature pass
    // runs (the call's record, touching `bounds`, is kept) or the call is outside the drawn ones.
    template <class... T>
    bool LeftOut(const SDL_Rect& bounds, const T&... values) {
        if (!signing_) return OutsideDrawnCalls();
        uint64_t hash = 14695981039346656037ull;  // FNV-1a
        (MixHash(hash, &values, sizeof(T)), ...);
        records_.push_back({hash, bounds});
        return true;
    }
    bool OutsideDrawnCalls() {
        size_t call = call_++;
        return call < passFrom_ || call >= drawTo_;
    }
    // Marks the last record as covering the screen when the picture hides all of it.
    void MarkCover(const Texture& texture, const SDL_FRect& dst, Color tint);
    void DrawSdlTexture(SDL_Texture* texture, const SDL_FRect& dst, float angle, bool flipX, bool flipY, Color tint);
    static void MixHash(uint64_t& hash, const void* data, size_t size);
    bool DrawVariant(const Texture& texture, const SDL_FRect& dst, float angle, int flips, SDL_Color tint);
    // The visible part of the screen: the current clip, or the whole output.
    SDL_Rect VisibleRect() const;
    // Whether any of `box` shows in one of the redrawn regions (or the whole frame).
    bool AnyVisible(const SDL_Rect& box) const;

    SDL_Renderer* renderer_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<TextureVariantCache> variants_;
    SDL_Surface* target_ = nullptr;
    bool software_ = false;
    SDL_Texture* disc_ = nullptr;
    std::vector<SDL_Rect> clips_;
    std::vector<SDL_Rect> regions_;      // the parts a partial frame redraws; empty: the whole frame
    const SDL_Rect* region_ = nullptr;  // the one of them being drawn, which narrows every clip
    int width_ = 0;
    int height_ = 0;
    bool hasViewport_ = false;
    SDL_Rect viewport_{};
    bool signing_ = false;
    std::vector<DrawRecord> records_;
    size_t call_ = 0;  // the place of the next draw call in the frame
    size_t drawFrom_ = 0;
    size_t passFrom_ = 0;  // drawFrom_, or 0 in a region that cannot start from the backdrop
    size_t drawTo_ = SIZE_MAX;
    SDL_Surface* backdrop_ = nullptr;
};

}  // namespace fm
