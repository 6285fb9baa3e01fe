#include "engine/gfx/Graphics.h"

#include <algorithm>
#include <cmath>

namespace fm {

SDL_Color ToSdlColor(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return SDL_Color{b(c.r), b(c.g), b(c.b), b(c.a)};
}

Graphics::Graphics(SDL_Renderer* renderer, std::filesystem::path assetsDir)
    : renderer_(renderer),
      textures_(std::make_unique<TextureCache>(renderer, std::move(assetsDir))),
      texts_(std::make_unique<TextCache>(renderer)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Graphics::~Graphics() {
    textures_.reset();
    texts_.reset();
    if (disc_) SDL_DestroyTexture(disc_);
}

void Graphics::Begin(Color clear) {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Color c = ToSdlColor(clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

void Graphics::DrawTexture(SDL_Texture* texture, const SDL_FRect& dst, float angle, bool flipX, bool flipY, Color tint) {
    if (!texture || tint.a <= 0) return;
    SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (angle == 0 && flip == 0) SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    else SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void Graphics::DrawTextureRegion(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, Color tint) {
    if (!texture || tint.a <= 0 || src.w <= 0 || src.h <= 0) return;
    SDL_Color c = ToSdlColor(tint);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_RenderCopyF(renderer_, texture, &src, &dst);
}

void Graphics::DrawTriangles(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    if (vertices.empty()) return;
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
}

void Graphics::FillRect(const SDL_FRect& rect, Color color) {
    if (color.a <= 0) return;
    SDL_Color c = ToSdlColor(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &rect);
}

void Graphics::DrawCircle(Vec2 center, float radius, float thickness, Color color) {
    if (radius <= 0 || color.a <= 0) return;
    SDL_Color c = ToSdlColor(color);
    int segments = std::clamp(static_cast<int>(radius * 0.75f), 24, 160);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    float inner = thickness > 0 ? std::max(0.0f, radius - thickness) : 0.0f;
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
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

SDL_Texture* Graphics::DiscTexture() {
    if (disc_) return disc_;
    const int size = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp((1.0f - d) * 6.0f, 0.0f, 1.0f);  // a short soft edge keeps small discs round
            px[y * (s->pitch / 4) + x] = (static_cast<uint32_t>(a * 255) << 24) | 0xFFFFFF;
        }
    disc_ = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (disc_) SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
    return disc_;
}

void Graphics::PushClip(const SDL_Rect& rect) {
    SDL_Rect r = rect;
    if (!clips_.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&clips_.back(), &rect, &out)) out = {0, 0, 0, 0};
        r = out;
    }
    clips_.push_back(r);
    ApplyClip();
}

void Graphics::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

void Graphics::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect r = clips_.back();
    // SDL treats an empty clip as "no clip"; a one-pixel clip off screen hides everything instead.
    if (r.w <= 0 || r.h <= 0) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace fm
