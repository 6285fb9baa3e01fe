#pragma once
// Turns an SVG or PNG file into an SDL surface (ARGB8888, straight alpha) at a pixel scale.
#include <SDL.h>

#include <filesystem>
#include <string>

namespace fm {

class SvgRasterizer {
public:
    struct Result {
        SDL_Surface* surface = nullptr;  // owned by the caller; nullptr on failure
        float naturalWidth = 0;
        float naturalHeight = 0;
        std::string error;
    };
    // `scale` multiplies the picture's natural size; SVG is drawn as vectors at that size, PNG is kept at
    // its own pixels (the renderer scales it).
    static Result Load(const std::filesystem::path& file, float scale);
    // Opens the desktop's SVG library now rather than at the first picture (from any thread; a window's
    // start does it on a worker, app/LibraryPreload). Desktop only.
    static void OpenSvgLibrary();

private:
    static Result LoadSvg(const std::filesystem::path& file, float scale);
    static Result LoadBitmap(const std::filesystem::path& file);
};

}  // namespace fm
