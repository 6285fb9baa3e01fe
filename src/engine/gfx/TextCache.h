#pragma once
// Rendered text blocks kept as white textures (tinted when drawn), so a label that does not change costs
// one copy per frame. Entries unused for a while are dropped.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/gfx/Texture.h"

namespace fm {

enum class TextAlign { Left, Center, Right };

struct TextTexture : Texture {
    uint64_t lastUsedFrame = 0;
};

class TextCache {
public:
    // `keepPixels`: keep each block's pixels next to its texture (for the software renderer's variants).
    explicit TextCache(SDL_Renderer* renderer, bool keepPixels = false);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text drawn at `pixelSize`, wrapped at `maxWidth` pixels (0: no wrapping); nullptr for empty text
    // or when the font is missing.
    const TextTexture* Get(const std::string& text, int pixelSize, int maxWidth, TextAlign align, float lineSpacing);

    // Drops entries not used in the last `keepFrames` frames; call once per frame.
    void EndFrame(uint64_t frame, uint64_t keepFrames = 120);
    size_t Size() const { return entries_.size(); }
    void Clear();

private:
    static void Free(TextTexture& entry);

    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::unordered_map<std::string, TextTexture> entries_;
    uint64_t frame_ = 0;
};

}  // namespace fm
