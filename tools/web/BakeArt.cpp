// Rasterises every SVG picture of the game, with the game's own rasteriser (librsvg), at the pixel
// scales the browser build draws, so that the browser needs no SVG library:
//   floatmere_bake_art ASSETS OUT BUCKET...
// writes OUT/<bucket>/<path under art/ without .svg>.png for each scale bucket (pixels per natural unit
// times 32, as TextureCache counts them) and OUT/sizes.json: each picture's natural size, which the
// pixels alone cannot give back. Exit status 1 when a picture cannot be drawn or written.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/gfx/SvgRasterizer.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: floatmere_bake_art ASSETS OUT BUCKET...\n";
        return 2;
    }
    const fs::path art = fs::path(argv[1]) / "art";
    const fs::path out = argv[2];
    std::vector<int> buckets;
    for (int i = 3; i < argc; ++i) buckets.push_back(std::atoi(argv[i]));

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(art))
        if (entry.is_regular_file() && entry.path().extension() == ".svg") pictures.push_back(fs::relative(entry.path(), art));
    std::sort(pictures.begin(), pictures.end());

    nlohmann::json sizes = nlohmann::json::object();
    std::mutex mutex;
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto bake = [&] {
        for (size_t i = next++; i < pictures.size(); i = next++) {
            const fs::path& relative = pictures[i];
            for (int bucket : buckets) {
                fs::path to = out / std::to_string(bucket) / relative;
                to.replace_extension(".png");
                fs::create_directories(to.parent_path());
                auto raster = fm::SvgRasterizer::Load(art / relative, bucket / 32.0f);
                bool ok = raster.surface && IMG_SavePNG(raster.surface, to.c_str()) == 0;
                std::lock_guard lock(mutex);
                if (!ok) {
                    std::cerr << relative.string() << ": " << (raster.surface ? IMG_GetError() : raster.error) << "\n";
                    failed = true;
                } else {
                    sizes[relative.generic_string()] = {raster.naturalWidth, raster.naturalHeight};
                }
                if (raster.surface) SDL_FreeSurface(raster.surface);
            }
        }
    };
    std::vector<std::thread> pool;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned i = 1; i < threads; ++i) pool.emplace_back(bake);
    bake();
    for (auto& t : pool) t.join();

    std::ofstream(out / "sizes.json") << nlohmann::json{{"buckets", buckets}, {"pictures", sizes}}.dump() << "\n";
    std::cout << "baked " << pictures.size() << " pictures at " << buckets.size() << " scales into " << out.string() << "\n";
    return failed ? 1 : 0;
}
