/*
 * Turns draw calls into one of three things: a record for comparing frames, commands for the SDL
 * renderer, or direct blends into the software renderer's surface. A draw call is first recorded
 * or counted, mostly through LeftOut, so call numbers agree between a signature pass and a drawing
 * pass over the same scene. What remains is run by EachRegion, once per redrawn region. Begin and
 * BeginRegions reset the clip stack, the regions and the call counter, so the target, viewport and
 * drawn range have to be set before them. Direct writes flush SDL first, because SDL may still
 * hold earlier commands.
 */
#include "engine/gfx/Graphics.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/PixelTransform.h"
#include "engine/gfx/SoftwareCanvas.h"

namespace fm {
namespace {

// A failed query counts as "not software", which keeps all drawing on SDL's own path.
bool IsSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// One byte per channel with alpha lowest, so two tints share a variant key only when all four
// bytes agree. Opaque red packs to 0xFF0000FF.
uint32_t PackTint(SDL_Color c) {
    return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 | static_cast<uint32_t>(c.b) << 8 | c.a;
}

// The software renderer turns a float rectangle into whole pixels by truncation; variants do the same,
// so that they land where SDL would have drawn the picture.
SDL_Rect WholePixels(const SDL_FRect& r) {
    return SDL_Rect{fm::ClampedPixels(r.x), fm::ClampedPixels(r.y), fm::ClampedPixels(r.w), fm::ClampedPixels(r.h)};
}

// The pixels a rectangle may touch, turned by any angle about its centre, with a pixel to spare.
SDL_Rect TouchedPixels(const SDL_FRect& r, float angle) {
    float w = r.w, h = r.h;
    // The diagonal bounds the rectangle at every angle. A 30x40 picture at (0, 0) gets a 50x50 box
    // about (15, 20), and with the spare pixel the result is {-11, -6, 52, 52}.
    if (angle != 0) w = h = std::sqrt(r.w * r.w + r.h * r.h);
    float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    // Clamped like every pixel size, so a huge rectangle from a bad layout cannot overflow.
    int x0 = fm::ClampedPixels(std::floor(cx - w / 2)) - 1, y0 = fm::ClampedPixels(std::floor(cy - h / 2)) - 1;
    int x1 = fm::ClampedPixels(std::ceil(cx + w / 2)) + 1, y1 = fm::ClampedPixels(std::ceil(cy + h / 2)) + 1;
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

// Channels are clamped before scaling, so values outside 0..1 cannot wrap around in a byte.
// Rounding is to nearest: 0.5 becomes 128.
SDL_Color ToSdlColor(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

// software_ has to be known before the body runs: both caches are built with it, and
// SetVariantsEnabled makes no variant cache without it. The blend mode set last is what lets
// FillRect honour alpha on SDL's path.
Graphics::Graphics(SDL_Renderer* renderer, std::filesystem::path assetsDir)
    : renderer_(renderer), software_(IsSoftwareRenderer(renderer)) {
    textures_ = std::make_unique<TextureCache>(renderer, std::move(assetsDir), software_);
    texts_ = std::make_unique<TextCache>(renderer, software_);
    SetVariantsEnabled(true);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A target that cannot be used is stored as null. Variants() then returns null too, so this one
// pointer switches every direct path off.
void Graphics::SetSoftwareTarget(SDL_Surface* target) { target_ = software_ && SoftwareCanvas::Supports(target) ? target : nullptr; }

// Enabling twice keeps the existing cache and its contents; disabling frees it. On any other
// renderer enabling does nothing.
void Graphics::SetVariantsEnabled(bool enabled) {
    if (enabled && software_ && !variants_) variants_ = std::make_unique<TextureVariantCache>();
    else if (!enabled) variants_.reset();
}

// The renderer has to outlive this object: destroying an SDL renderer frees its textures, and
// disc_ would then be freed a second time.
Graphics::~Graphics() {
    variants_.reset();
    textures_.reset();
    texts_.reset();
    if (disc_) SDL_DestroyTexture(disc_);
    DropBackdrop();
}

void Graphics::BeginSignature() {
    signing_ = true;
    records_.clear();
}

// The reference is to the member itself, so its contents last only until the next BeginSignature
// clears them; copy the records to compare two frames.
const std::vector<Graphics::DrawRecord>& Graphics::EndSignature() {
    signing_ = false;
    return records_;
}

// One FNV-1a step per byte: xor, then multiply, so order matters. It reads raw memory, so hashed
// types should have no padding bytes, whose contents are arbitrary and would make equal calls look
// different.
void Graphics::MixHash(uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

// The rectangle is copied, so the caller's need not live on. Width and Height change only at the
// next Begin or BeginRegions.
void Graphics::SetViewport(const SDL_Rect* viewport) {
    hasViewport_ = viewport != nullptr;
    if (viewport) viewport_ = *viewport;
}

// The end takes effect at once, but the start is read through passFrom_, which is set when a pass
// begins. Call this before Begin or BeginRegions.
void Graphics::SetDrawnCalls(size_t first, size_t end) {
    drawFrom_ = first;
    drawTo_ = end;
}

// The surface is reused from one call to the next and replaced only when the target's size or
// pixel format changes, since BeginRegions copies from it only when both match.
bool Graphics::KeepBackdrop() {
    if (!Variants()) return false;
    SDL_RenderFlush(renderer_);
    if (!backdrop_ || backdrop_->w != target_->w || backdrop_->h != target_->h || backdrop_->format->format != target_->format->format) {
        DropBackdrop();
        backdrop_ = SDL_CreateRGBSurfaceWithFormat(0, target_->w, target_->h, 32, target_->format->format);
        if (!backdrop_) return false;
    }
    SoftwareCanvas::Copy(backdrop_, target_, SDL_Rect{0, 0, target_->w, target_->h});
    return true;
}

// The pointer is cleared so that repeated calls are harmless and a failed allocation in
// KeepBackdrop leaves "no backdrop" rather than a dangling one.
void Graphics::DropBackdrop() {
    if (backdrop_) SDL_FreeSurface(backdrop_);
    backdrop_ = nullptr;
}

// Each region is prepared here, then the frame's calls are replayed into it. The list should not
// be empty: EachRegion reads an empty regions_ as the whole frame, and nothing would have been
// cleared for it.
void Graphics::BeginRegions(Color clear, const std::vector<SDL_Rect>& regions) {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    if (hasViewport_) width_ = viewport_.w, height_ = viewport_.h;
    call_ = 1;  // the frame's Begin, whose clear this replaces, is call 0
    clips_.clear();
    // A copy, because EachRegion keeps pointers to its elements in region_ while drawing.
    regions_ = regions;
    region_ = nullptr;
    SDL_Color c = ToSdlColor(clear);
    c.a = 255;
    const bool fromBackdrop = drawFrom_ > 0 && Variants() && backdrop_ && backdrop_->w == target_->w &&
                              backdrop_->h == target_->h && backdrop_->format->format == target_->format->format;
    // For example, with drawFrom_ at 40 and a matching backdrop, calls 1 to 39 are skipped because
    // their pixels were just copied in. If the window was resized since, the sizes differ and
    // drawing starts from the first call.
    passFrom_ = fromBackdrop ? drawFrom_ : 0;  // without the backdrop's pixels every call is drawn
    if (Variants()) SDL_RenderFlush(renderer_);
    for (const SDL_Rect& region : regions_) {
        if (fromBackdrop) {
            SoftwareCanvas::Copy(target_, backdrop_, region);
        } else if (Variants()) {
            SoftwareCanvas::FillRect(target_, region, c, region);
        } else {
            SDL_RenderSetClipRect(renderer_, &region);
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
            SDL_RenderFillRect(renderer_, &region);
        }
    }
    // No clip is pushed and region_ is null here, so this lifts the clip that the last cleared
    // region left on the renderer.
    ApplyClip();
}

// The size is read in a signature pass as well, because layout and the records' bounds depend on
// it. A pass that starts past call 0 keeps the pixels already in the target.
void Graphics::Begin(Color clear) {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    if (hasViewport_) width_ = viewport_.w, height_ = viewport_.h;
    clips_.clear();
    regions_.clear();
    region_ = nullptr;
    call_ = 0;
    passFrom_ = drawFrom_;
    // Uses up call number 0. In a signature pass the clear colour and size go into the first
    // record, so a change of either marks the whole screen as changed.
    const bool leftOut = LeftOut(SDL_Rect{0, 0, width_, height_}, width_, height_, clear);
    if (signing_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (leftOut) return;  // drawn over the backdrop's pass: no clear
    SDL_Color c = ToSdlColor(clear);
    if (Variants()) {
        SDL_RenderFlush(renderer_);
        SoftwareCanvas::Fill(target_, c);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    // A clear would paint the letterbox bars too.
    if (hasViewport_) {
        SDL_Rect all{0, 0, width_, height_};
        SDL_RenderFillRect(renderer_, &all);
    } else {
        SDL_RenderClear(renderer_);
    }
}

// Calls with nothing to show return before they are counted. That holds in both passes, so the
// numbering stays in step. A variant is tried first, and SDL draws the picture when there is none.
void Graphics::DrawTexture(const Texture& texture, const SDL_FRect& dst, float angle, bool flipX, bool flipY, Color tint) {
    if (!texture.texture || tint.a <= 0) return;
    if (LeftOut(TouchedPixels(dst, angle), texture.id, dst, angle, flipX, flipY, tint)) {
        // Only an unturned picture can be marked, since a turned one may leave the corners bare.
        if (signing_ && angle == 0) MarkCover(texture, dst, tint);
        return;
    }
    int flips = (flipX ? 1 : 0) | (flipY ? 2 : 0);
    if (Variants() && texture.pixels && DrawVariant(texture, dst, angle, flips, ToSdlColor(tint))) return;
    EachRegion([&] { DrawSdlTexture(texture.texture, dst, angle, flipX, flipY, tint); });
}

// Returns true when the picture is dealt with, even if nothing of it had to be drawn, and false
// when no variant could be had and the caller must use SDL.
bool Graphics::DrawVariant(const Texture& texture, const SDL_FRect& dst, float angle, int flips, SDL_Color tint) {
    SDL_Rect rect = WholePixels(dst);
    if (rect.w <= 0 || rect.h <= 0) return true;
    // Whole degrees in 0..359 keep the number of variants bounded: -90 becomes 270, and 359.6
    // rounds to 360 and becomes 0, the unturned case.
    int degrees = static_cast<int>(std::lround(angle)) % 360;
    if (degrees < 0) degrees += 360;
    SDL_Rect box = rect;
    if (degrees != 0) {
        PixelTransform::RotatedSize(rect.w, rect.h, static_cast<float>(degrees), box.w, box.h);
        box.x = rect.x - (box.w - rect.w) / 2;  // the same parity, so the centre stays put
        box.y = rect.y - (box.h - rect.h) / 2;
    }
    if (!AnyVisible(box)) return true;  // nothing of it shows; make no variant for it
    const TextureVariant* variant = variants_->Get(texture, TextureVariantKey{texture.id, rect.w, rect.h, PackTint(tint), degrees, static_cast<uint8_t>(flips)});
    if (!variant) return false;
    SDL_RenderFlush(renderer_);  // what SDL still holds is drawn first, in order
    EachRegion([&] {
        SoftwareCanvas::Blend(target_, variant->pixels, SDL_Rect{0, 0, variant->pixels->w, variant->pixels->h}, box.x, box.y,
                              VisibleRect());
    });
    return true;
}

// Must directly follow the LeftOut that made the record, as it changes the last one. The clip
// counts too: on an 800x600 screen a picture at (-10, -10) sized 820x620 covers it, but not under
// a 790-pixel-wide clip.
void Graphics::MarkCover(const Texture& texture, const SDL_FRect& dst, Color tint) {
    if (!texture.opaque || tint.a < 1) return;
    SDL_Rect drawn = WholePixels(dst), visible = VisibleRect(), covered;
    const SDL_Rect screen{0, 0, width_, height_};
    records_.back().coversScreen = SDL_RectEquals(&visible, &screen) && SDL_IntersectRect(&drawn, &screen, &covered) &&
                                   SDL_RectEquals(&covered, &screen);
}

// The direct blends do not pass through SDL's clip, so they get the same limit from here. Inside
// EachRegion the region narrows the result as well.
SDL_Rect Graphics::VisibleRect() const {
    SDL_Rect screen{0, 0, width_, height_};
    if (region_ && !SDL_IntersectRect(region_, &screen, &screen)) return SDL_Rect{0, 0, 0, 0};
    if (clips_.empty()) return screen;
    SDL_Rect out{0, 0, 0, 0};
    SDL_IntersectRect(&clips_.back(), &screen, &out);
    return out;
}

// Called before EachRegion, while region_ is null, so it tests the regions itself. A picture
// between two regions is found hidden even if it lies within the clip.
bool Graphics::AnyVisible(const SDL_Rect& box) const {
    SDL_Rect visible = VisibleRect();
    if (regions_.empty()) return SDL_HasIntersection(&box, &visible);
    for (const SDL_Rect& r : regions_) {
        SDL_Rect inRegion;
        if (SDL_IntersectRect(&r, &visible, &inRegion) && SDL_HasIntersection(&box, &inRegion)) return true;
    }
    return false;
}

// The record holds the texture's pointer, as there is no id to hash here.
void Graphics::DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, float angle, bool flipX, bool flipY, Color tint) {
    if (!texture || tint.a <= 0) return;
    if (LeftOut(TouchedPixels(dst, angle), texture, dst, angle, flipX, flipY, tint)) return;
    EachRegion([&] { DrawSdlTexture(texture, dst, angle, flipX, flipY, tint); });
}

// Colour and alpha modulation stay on a texture after a draw, and textures are shared between
// calls, so both are set every time, even for a white tint.
void Graphics::DrawSdlTexture(SDL_Texture* texture, const SDL_FRect& dst, float angle, bool flipX, bool flipY, Color tint) {
    SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0 && flip == 0) SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Graphics::DrawTextureRegion(const Texture& texture, const SDL_Rect& src, const SDL_FRect& dst, Color tint) {
    if (!texture.texture || tint.a <= 0 || src.w <= 0 || src.h <= 0) return;
    if (LeftOut(TouchedPixels(dst, 0), texture.id, src, dst, tint)) {
        if (signing_) MarkCover(texture, dst, tint);
        return;
    }
    SDL_Color c = ToSdlColor(tint);
    if (Variants() && texture.pixels) {
        // The whole picture at the size it is shown at, of which the region is blended 1:1: a bar that
        // fills up keeps using one variant.
        SDL_Rect rect = WholePixels(dst);
        if (rect.w <= 0 || rect.h <= 0) return;
        if (!AnyVisible(rect)) return;
        // The scale from texture to screen pixels sizes the whole picture. A 200x20 bar showing
        // 100 pixels at a width of 50 has a scale of 0.5 and a 100x10 variant; showing 120 pixels
        // at a width of 60 gives the same one.
        float kx = dst.w / static_cast<float>(src.w), ky = dst.h / static_cast<float>(src.h);
        int fullW = std::max(1, static_cast<int>(std::lround(texture.width * kx)));
        int fullH = std::max(1, static_cast<int>(std::lround(texture.height * ky)));
        SDL_Rect from{static_cast<int>(std::lround(src.x * kx)), static_cast<int>(std::lround(src.y * ky)), std::min(rect.w, fullW),
                      std::min(rect.h, fullH)};
        // Offset and size are rounded separately and could reach a pixel past the variant's edge.
        // The size was limited to the full size above, so the upper bound here is never negative.
        from.x = std::clamp(from.x, 0, fullW - from.w);
        from.y = std::clamp(from.y, 0, fullH - from.h);
        if (const TextureVariant* v = variants_->Get(texture, TextureVariantKey{texture.id, fullW, fullH, PackTint(c), 0, 0})) {
            SDL_RenderFlush(renderer_);
            EachRegion([&] { SoftwareCanvas::Blend(target_, v->pixels, from, rect.x, rect.y, VisibleRect()); });
            return;
        }
    }
    SDL_SetTextureColorMod(texture.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture.texture, c.a);
    EachRegion([&] { SDL_RenderCopyF(renderer_, texture.texture, &src, &dst); });
}

// Records by hand instead of through LeftOut, which would hash the vector objects and not the
// vertices they hold. The bounds are the box around all vertices.
void Graphics::DrawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty()) return;
    if (signing_) {
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (const auto& v : vertices) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        uint64_t hash = 14695981039346656037ull;
        MixHash(hash, &texture, sizeof texture);
        MixHash(hash, vertices.data(), vertices.size() * sizeof(SDL_Vertex));
        MixHash(hash, indices.data(), indices.size() * sizeof(int));
        records_.push_back({hash, TouchedPixels(SDL_FRect{x0, y0, x1 - x0, y1 - y0}, 0)});
        return;
    }
    if (OutsideDrawnCalls()) return;
    // Clears any tint an earlier DrawTexture left on the texture; the vertices bring their own
    // colours.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    EachRegion([&] {
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    });
}

void Graphics::FillRect(const SDL_FRect& rect, Color color) {
    if (color.a <= 0) return;
    if (LeftOut(TouchedPixels(rect, 0), rect, color)) return;
    SDL_Color c = ToSdlColor(color);
    if (Variants()) {
        SDL_Rect r = WholePixels(rect);
        // Keeps thin lines visible: a bar 0.4 pixels wide truncates to 0 and is drawn one pixel
        // wide.
        if (rect.w > 0 && rect.h > 0) r = SDL_Rect{r.x, r.y, std::max(r.w, 1), std::max(r.h, 1)};  // as SDL does
        SDL_RenderFlush(renderer_);
        EachRegion([&] { SoftwareCanvas::FillRect(target_, r, c, VisibleRect()); });
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    EachRegion([&] { SDL_RenderFillRectF(renderer_, &rect); });
}

void Graphics::DrawCircle(Vec2 center, float radius, float thickness, Color color) {
    if (radius <= 0 || color.a <= 0) return;
    if (LeftOut(TouchedPixels(SDL_FRect{center.x - radius, center.y - radius, 2 * radius, 2 * radius}, 0), center, radius,
                thickness, color))
        return;
    SDL_Color c = ToSdlColor(color);
    // Larger circles get more segments within fixed limits: radius 10 uses 24, radius 100 uses 75,
    // and from about 214 it stays at 160.
    int segments = std::clamp(ClampedPixels(radius * 0.75f), 24, 160);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    // For a disc the inner radius is 0, so the inner points all fall on the centre and half of the
    // triangles have no area.
    float inner = thickness > 0 ? std::max(0.0f, radius - thickness) : 0.0f;
    // Runs one step past the last segment, so the closing pair repeats the first and the indices
    // need no wrap-around. Outer points have even indices, inner ones odd.
    for (int i = 0; i <= segments; ++i) {
        float a = static_cast<float>(i) / segments * 2.0f * kPi;
        float cs = std::cos(a), sn = std::sin(a);
        v.push_back({{center.x + cs * radius, center.y + sn * radius}, c, {0, 0}});
        v.push_back({{center.x + cs * inner, center.y + sn * inner}, c, {0, 0}});
    }
    for (int i = 0; i < segments; ++i) {
        int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * i + 2, i1 = 2 * i + 3;
        idx.insert(idx.end(), {o0, i0, o1, o1, i0, i1});
    }
    EachRegion([&] { SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size())); });
}

// Unlike DrawCircle, a thickness of 0 draws nothing. The share is clamped before it is recorded,
// so 1.2 and 1 count as the same picture.
void Graphics::DrawArc(Vec2 center, float radius, float thickness, float share, Color color) {
    share = std::clamp(share, 0.0f, 1.0f);
    if (radius <= 0 || thickness <= 0 || color.a <= 0 || share <= 0) return;
    if (LeftOut(TouchedPixels(SDL_FRect{center.x - radius, center.y - radius, 2 * radius, 2 * radius}, 0), center, radius,
                thickness, share, color))
        return;
    SDL_Color c = ToSdlColor(color);
    // The full ring's segment count is scaled by the share, so the smoothness stays alike: radius
    // 100 with a share of 0.25 gives 18.75, rounded up to 19.
    int segments = std::max(2, static_cast<int>(std::ceil(std::clamp(radius * 0.75f, 24.0f, 160.0f) * share)));
    float inner = std::max(0.0f, radius - thickness);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i <= segments; ++i) {
        // Starts at -90 degrees, the top. A share of 0.25 ends at 0 degrees, pointing right.
        float a = -kPi / 2 + static_cast<float>(i) / segments * share * 2.0f * kPi;  // y grows downward
        float cs = std::cos(a), sn = std::sin(a);
        v.push_back({{center.x + cs * radius, center.y + sn * radius}, c, {0, 0}});
        v.push_back({{center.x + cs * inner, center.y + sn * inner}, c, {0, 0}});
    }
    for (int i = 0; i < segments; ++i) {
        int o0 = 2 * i, i0 = 2 * i + 1, o1 = 2 * i + 2, i1 = 2 * i + 3;
        idx.insert(idx.end(), {o0, i0, o1, o1, i0, i1});
    }
    EachRegion([&] { SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size())); });
}

// Made on first use and kept until destruction. If the texture cannot be created disc_ stays null,
// DrawTexture ignores it, and the next call tries again.
SDL_Texture* Graphics::DiscTexture() {
    if (disc_) return disc_;
    const int size = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Fully opaque up to 5/6 of the radius, then falling to 0 at the rim: at d = 0.9 alpha
            // is 0.6.
            float a = std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f);  // a short soft edge keeps small discs round
            px[y * (s->pitch / 4) + x] = (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
        }
    disc_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (disc_) SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
    return disc_;
}

// Each entry is stored already cut by the one below, so the top alone is the whole clip. The stack
// is also kept in a signature pass, where MarkCover needs it.
void Graphics::PushClip(const SDL_Rect& rect) {
    SDL_Rect r = rect;
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &rect, &out)) out = {0, 0, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    // A clip left out is still applied: the calls drawn after it need it.
    if (LeftOut(SDL_Rect{}, r) && signing_) return;
    ApplyClip();
}

// Popping an empty stack changes nothing but still counts as a call. The new depth is what the
// record hashes.
void Graphics::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    if (LeftOut(SDL_Rect{}, clips_.size()) && signing_) return;
    ApplyClip();
}

// Sets the renderer's clip to the top of the stack cut by the current region; it has to run again
// whenever either changes.
void Graphics::ApplyClip() {
    if (clips_.empty() && !region_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.empty() ? *region_ : clips_.back();
    if (region_ && !clips_.empty() && !SDL_IntersectRect(region_, &clips_.back(), &r)) r = {0, 0, 0, 0};
    // SDL treats an empty clip as "no clip"; a one-pixel clip off screen hides everything instead.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace fm
