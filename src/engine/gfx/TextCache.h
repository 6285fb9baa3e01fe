#pragma once
// Rendered text blocks kept as white textures (tinted when drawn), so a label that does not change costs
// one copy per frame. Entries unused for a while are dropped.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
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
    // What a block is drawn from. Looked up (every label, every frame) through a view of the text, so a
    // lookup builds no string.
    template <class Text>
    struct BasicKey {
        Text text;
        int pixelSize, maxWidth, align, spacing;
    };
    using Key = BasicKey<std::string>;
    using KeyView = BasicKey<std::string_view>;
    struct KeyHash {
        using is_transparent = void;
        template <class Text>
        size_t operator()(const BasicKey<Text>& k) const {
            size_t h = std::hash<std::string_view>{}(k.text);
            for (int v : {k.pixelSize, k.maxWidth, k.align, k.spacing}) h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct KeyEqual {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const BasicKey<A>& a, const BasicKey<B>& b) const {
            return a.pixelSize == b.pixelSize && a.maxWidth == b.maxWidth && a.align == b.align && a.spacing == b.spacing &&
                   std::string_view(a.text) == std::string_view(b.text);
        }
    };

    static void Free(TextTexture& entry);

    SDL_Renderer* renderer_;
    bool keepPixels_;
    std::unordered_map<Key, TextTexture, KeyHash, KeyEqual> entries_;
    uint64_t frame_ = 0;
};

}  // namespace fm
