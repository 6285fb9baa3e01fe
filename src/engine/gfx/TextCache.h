#pragma once
// Rendered text blocks kept as white textures (tinted when drawn), so a label that does not change costs
// one copy per frame. Entries unused for a while are dropped.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

namespace fm {

enum class TextAlign { Left, Center, Right };

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    uint64_t lastUsedFrame = 0;
};

class TextCache {
public:
    explicit TextCache(SDL_Renderer* renderer);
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
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, TextTexture> entries_;
    uint64_t frame_ = 0;
};

}  // namespace fm
