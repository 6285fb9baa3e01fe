/*
 * Chooses a decoder by file extension, ignoring case: `.svg` goes to LoadSvg with the scale,
 * anything else to SDL_image, which gets no scale. Failure is a null surface with the reason in
 * `error`.
 */
#include "engine/gfx/SvgRasterizer.h"

#include <SDL_image.h>

#include <algorithm>

namespace fm {

SvgRasterizer::Result SvgRasterizer::Load(const std::filesystem::path& file, float scale) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    if (ext == ".svg") return LoadSvg(file, scale);
    return LoadBitmap(file);
}

SvgRasterizer::Result SvgRasterizer::LoadBitmap(const std::filesystem::path& file) {
    Result result;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) {
        result.error = IMG_GetError();
        return result;
    }
    // The conversion makes a new surface, so the loaded one is freed whether or not it succeeded.
    result.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!result.surface) {
        result.error = SDL_GetError();
        return result;
    }
    result.naturalWidth = static_cast<float>(result.surface->w);
    result.naturalHeight = static_cast<float>(result.surface->h);
    return result;
}

}  // namespace fm
