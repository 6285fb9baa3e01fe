/*
 * Render draws a dress icon, scaled to fit and centred, onto a square of water colour and returns
 * the result as PNG bytes held in a string. Each failing step fills error and returns an empty
 * string. WornDressIcon supplies the key for the icon through OnlineLinks.
 */
#include "services/PlayerPortrait.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/AssetPaths.h"
#include "engine/gfx/SvgRasterizer.h"
#include "services/OnlineLinks.h"

namespace fm::PlayerPortrait {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// The pond's light water, behind the duck as on the shop's showcase.
constexpr Uint8 kWater[3] = {0xbf, 0xe8, 0xf5};
// The icon leaves a margin so that the round cut does not clip the dress.
constexpr float kIconShare = 0.86f;

}  // namespace

std::string WornDressIcon() {
    const auto& icon = OnlineLinks::Get().wornDressIcon;
    // Calling an unset std::function would throw, so it is tested first.
    return icon ? icon() : "";
}

std::string Render(const std::filesystem::path& assetsDir, const std::string& iconKey, std::string& error) {
    auto file = AssetPaths::Resolve(assetsDir, iconKey);
    if (!file) {
        error = "portrait art " + iconKey + " is missing";
        return "";
    }
    // The first load at scale 1 serves to learn the natural size, from which the real scale
    // follows.
    SvgRasterizer::Result probe = SvgRasterizer::Load(*file, 1.0f);
    if (!probe.surface) {
        error = "portrait art " + iconKey + ": " + probe.error;
        return "";
    }
    float natural = std::max(probe.naturalWidth, probe.naturalHeight);
    SDL_FreeSurface(probe.surface);
    // The longer side is fitted to 128 * 0.86, about 110 pixels: art 512 wide gets a scale of
    // 0.215. The lower bound of 1 prevents a division by zero.
    SvgRasterizer::Result art = SvgRasterizer::Load(*file, kSide * kIconShare / std::max(natural, 1.0f));
    Surface icon(art.surface, SDL_FreeSurface);
    Surface portrait(SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
    if (!icon || !portrait) {
        // With the icon present it was the portrait surface that failed, so SDL holds the reason.
        error = "portrait art " + iconKey + ": " + (icon ? SDL_GetError() : art.error);
        return "";
    }
    SDL_FillRect(portrait.get(), nullptr, SDL_MapRGBA(portrait->format, kWater[0], kWater[1], kWater[2], 255));
    // Blending lets the water show through the icon's transparent pixels.
    SDL_SetSurfaceBlendMode(icon.get(), SDL_BLENDMODE_BLEND);
    SDL_Rect at{(kSide - icon->w) / 2, (kSide - icon->h) / 2, icon->w, icon->h};
    SDL_BlitSurface(icon.get(), nullptr, portrait.get(), &at);

    // An uncompressed PNG of these pixels is the worst case; the margin covers its chunks.
    std::vector<unsigned char> buffer(static_cast<size_t>(kSide) * kSide * 4 + 64 * 1024);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    // The 0 keeps the stream open after saving, since its position is read below as the PNG's
    // length; closing it is therefore up to this function.
    if (!out || IMG_SavePNG_RW(portrait.get(), out, 0) != 0) {
        error = std::string("portrait: cannot encode the PNG: ") + SDL_GetError();
        if (out) SDL_RWclose(out);
        return "";
    }
    Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    // The length is passed explicitly because PNG data contains zero bytes.
    return std::string(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(size));
}

}  // namespace fm::PlayerPortrait
