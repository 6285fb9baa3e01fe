/*
 * Renders text into textures and keeps them by content and layout settings, so repeated draws of
 * the same text cost a lookup. Get marks an entry with the current frame, and EndFrame moves that
 * frame on and now and then frees entries unused for too long. A pointer from Get is therefore
 * good only until its entry is swept or Clear runs.
 */
#include "engine/gfx/TextCache.h"

#include <SDL_ttf.h>

#include "engine/gfx/FontCache.h"
#include "engine/gfx/TextLayout.h"

namespace fm {

TextCache::TextCache(SDL_Renderer* renderer, bool keepPixels) : renderer_(renderer), keepPixels_(keepPixels) {}

// Textures die with their SDL renderer, so the cache must be destroyed or cleared before it.
TextCache::~TextCache() { Clear(); }

void TextCache::Free(TextTexture& entry) {
    if (entry.texture) SDL_DestroyTexture(entry.texture);
    if (entry.pixels) SDL_FreeSurface(entry.pixels);
    entry.texture = nullptr;
    entry.pixels = nullptr;
}

void TextCache::Clear() {
    for (auto& [k, e] : entries_) Free(e);
    entries_.clear();
}

const TextTexture* TextCache::Get(const std::string& text, int pixelSize, int maxWidth, TextAlign align, float lineSpacing) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Spacing is compared in whole hundredths: 1.25 and 1.254 both become 125 and share an entry.
    const KeyView key{text, pixelSize, maxWidth, static_cast<int>(align), static_cast<int>(lineSpacing * 100)};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsedFrame = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    TTF_Font* font = FontCache::Shared().Get(pixelSize);
    // A missing font is not cached, so the next call tries again.
    if (!font) return nullptr;
    TextBlock block = TextLayout::Layout(font, text, maxWidth, lineSpacing);
    int width = std::max(1, maxWidth > 0 ? std::max(block.width, 1) : block.width);
    int height = std::max(1, block.height);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(canvas, nullptr, 0x00FFFFFF);  // transparent white, so blended edges stay white
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
    int y = 0;
    for (const auto& line : block.lines) {
        if (!line.text.empty()) {
            if (SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, line.text.c_str(), SDL_Color{255, 255, 255, 255})) {
                // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre or
                // right.
                int x = align == TextAlign::Left ? 0 : align == TextAlign::Center ? (width - rendered->w) / 2 : width - rendered->w;
                SDL_Rect dst{x, y, rendered->w, rendered->h};
                // Blending keeps the line above visible where tight spacing makes two lines
                // overlap.
                SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(rendered, nullptr, canvas, &dst);
                SDL_FreeSurface(rendered);
            }
        }
        // Blank lines move down as well, so they keep their height.
        y += block.lineHeight;
    }
    TextTexture entry;
    entry.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
    entry.width = width;
    entry.height = height;
    entry.naturalWidth = static_cast<float>(width);
    entry.naturalHeight = static_cast<float>(height);
    entry.lastUsedFrame = frame_;
    entry.id = NextTextureId();
    // A kept canvas belongs to the entry and is released by Free; otherwise it is done with here.
    if (keepPixels_ && entry.texture) entry.pixels = canvas;
    else SDL_FreeSurface(canvas);
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    auto& stored = entries_[Key{text, key.pixelSize, key.maxWidth, key.align, key.spacing}] = entry;
    return stored.texture ? &stored : nullptr;
}

void TextCache::EndFrame(uint64_t frame, uint64_t keepFrames) {
    frame_ = frame;
    if (frame % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames 600, an entry last used at frame 100 survives the sweep at 660 and goes
        // at 720. Frame numbers must not run backwards, as the subtraction is unsigned.
        if (frame - it->second.lastUsedFrame > keepFrames) {
            Free(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace fm
